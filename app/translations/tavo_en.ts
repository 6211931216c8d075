<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>AboutDlg</name>
    <message>
        <source>Tavo %1 - free software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Tavo&lt;/b&gt; is a software that provides ephemeris and phenomena computation for solar system objects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its ephemerides are based on the theories and the models developed at the Halden service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For all questions about the software, please refer to the Tavo website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit the Tavo website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit the Halden website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tavo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unexpected error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigData</name>
    <message>
        <source>These files, in tavoconfig.json, are invalid: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataTab</name>
    <message>
        <source>Locations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INI files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateConverterDlg</name>
    <message>
        <source>Date Converter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Julian Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The Julian day &apos;%1&apos; is not a number&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Julian day to date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and time to Julian day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The Julian day %1 is outside the years %2 to %3&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EphemeridesTab</name>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time step:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format result:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The time step &apos;%1&apos; should be a number greater than 0&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Interface</name>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute Ephemerides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please report the following bug to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude (° &apos; &quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude (° &apos; &quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude (m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epoch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure that the stop date is after the start date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure that the time step is strictly positive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure that the time step is at least 0.000001.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the unit of the time step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure that the altitude is a number of metres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Epoch not well defined&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computing ephemerides...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;No ephemeride selected&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select ephemerides you want in the tree.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An internal error occurred !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute data error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The table &quot;%1&quot; was not computed&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It would hold %1 cells: a table may hold at most %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It would need %1 dates: a table may have at most %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its search would need %1 samples: a search may take at most %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a larger time step or a shorter epoch.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InterfaceTab</name>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocationManagerDlg</name>
    <message>
        <source>Locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude (° &apos; &quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude (° &apos; &quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude (m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Choose the direction of the longitude (W/E) and of the latitude (N/S)&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The altitude &apos;%1&apos; is not a number&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Longitude should be less or equal than 180°00&apos;00&quot;W/E and latitude should be less or equal than 90°00&apos;00&quot;N/S&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Location already exists&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location &quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the location file as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write the file : &apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;List of locations modified&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &apos;%1&apos; can&apos;t be stored in the locations file: a name must not be empty, hold &apos;/&apos; or be another case of &quot;General&quot;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogDlg</name>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>T&amp;avo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format Dates in ISO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format Dates in Julian Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format Coordinates in Sexagesimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format Coordinates in Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Date Converter...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Results...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Logs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User&apos;s Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Halden Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Tavo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location &amp;Manager...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Cannot open &lt;a&gt;%1&lt;/a&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewReleaseDlg</name>
    <message>
        <source>Visit the Tavo website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New release of the Tavo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesDlg</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Data files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Preferences saved&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please restart Tavo to take into account your modifications.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Tavo - Orrery Tables</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unexpected error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultDlg</name>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save All...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print All...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultPage</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(rad)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(° &apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(° &apos; &quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(h m s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(h m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(day)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(au)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(km)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(10^4 km)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(nL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(mag/arcsec²)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultTab</name>
    <message>
        <source>&amp;Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>&lt;b&gt;Unsupported format&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected format is not supported. Please choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported files (*.txt *.csv);;Text files (*.txt);;CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupDlg</name>
    <message>
        <source>Loading files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Startup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TavoMessage</name>
    <message>
        <source>Tavo Message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsersManualDlg</name>
    <message>
        <source>Tavo User&apos;s Manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
