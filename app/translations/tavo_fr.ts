<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDlg</name>
    <message>
        <source>Tavo %1 - free software</source>
        <translation>Tavo %1 - logiciel libre</translation>
    </message>
    <message>
        <source>&lt;b&gt;Tavo&lt;/b&gt; is a software that provides ephemeris and phenomena computation for solar system objects.</source>
        <translation>&lt;b&gt;Tavo&lt;/b&gt; est un logiciel qui calcule des éphémérides et des phénomènes pour les objets du système solaire.</translation>
    </message>
    <message>
        <source>Its ephemerides are based on the theories and the models developed at the Halden service.</source>
        <translation>Ses éphémérides reposent sur les théories et les modèles développés au service Halden.</translation>
    </message>
    <message>
        <source>For all questions about the software, please refer to the Tavo website.</source>
        <translation>Pour toute question sur le logiciel, consultez le site web de Tavo.</translation>
    </message>
    <message>
        <source>Visit the Tavo website</source>
        <translation>Visiter le site web de Tavo</translation>
    </message>
    <message>
        <source>Visit the Halden website</source>
        <translation>Visiter le site web de Halden</translation>
    </message>
    <message>
        <source>About Tavo</source>
        <translation>À propos de Tavo</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
</context>
<context>
    <name>ConfigData</name>
    <message>
        <source>These files, in tavoconfig.json, are invalid: </source>
        <translation>Ces fichiers, dans tavoconfig.json, ne sont pas valides : </translation>
    </message>
</context>
<context>
    <name>DataTab</name>
    <message>
        <source>Locations:</source>
        <translation>Lieux :</translation>
    </message>
    <message>
        <source>INI files (*)</source>
        <translation>Fichiers INI (*)</translation>
    </message>
</context>
<context>
    <name>DateConverterDlg</name>
    <message>
        <source>Date Converter</source>
        <translation>Convertisseur de dates</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Julian Day</source>
        <translation>Jour julien</translation>
    </message>
    <message>
        <source>&lt;b&gt;The Julian day '%1' is not a number&lt;/b&gt;</source>
        <translation>&lt;b&gt;Le jour julien « %1 » n'est pas un nombre&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Julian day to date and time</source>
        <translation>Du jour julien à la date et l'heure</translation>
    </message>
    <message>
        <source>Date and time to Julian day</source>
        <translation>De la date et l'heure au jour julien</translation>
    </message>
    <message>
        <source>&lt;b&gt;The Julian day %1 is outside the years %2 to %3&lt;/b&gt;</source>
        <translation>&lt;b&gt;Le jour julien %1 est en dehors des années %2 à %3&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>EphemeridesTab</name>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Lieu :</translation>
    </message>
    <message>
        <source>Time step:</source>
        <translation>Pas :</translation>
    </message>
    <message>
        <source>Time scale:</source>
        <translation>Échelle de temps :</translation>
    </message>
    <message>
        <source>Format date:</source>
        <translation>Format des dates :</translation>
    </message>
    <message>
        <source>Format result:</source>
        <translation>Format des résultats :</translation>
    </message>
    <message>
        <source>&lt;b&gt;The time step '%1' should be a number greater than 0&lt;/b&gt;</source>
        <translation>&lt;b&gt;Le pas « %1 » doit être un nombre plus grand que 0&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>Interface</name>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Compute Ephemerides</source>
        <translation>Calculer les éphémérides</translation>
    </message>
    <message>
        <source>Please report the following bug to </source>
        <translation>Merci de signaler l'erreur suivante à </translation>
    </message>
    <message>
        <source>Local Coordinates</source>
        <translation>Coordonnées locales</translation>
    </message>
    <message>
        <source>Longitude (° ' ")</source>
        <translation>Longitude (° ' ")</translation>
    </message>
    <message>
        <source>Latitude (° ' ")</source>
        <translation>Latitude (° ' ")</translation>
    </message>
    <message>
        <source>Altitude (m)</source>
        <translation>Altitude (m)</translation>
    </message>
    <message>
        <source>Epoch</source>
        <translation>Époque</translation>
    </message>
    <message>
        <source>Time Scale</source>
        <translation>Échelle de temps</translation>
    </message>
    <message>
        <source>Time Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation>Éphémérides</translation>
    </message>
    <message>
        <source>Please make sure that the stop date is after the start date.</source>
        <translation>Vérifiez que la date de fin suit la date de début.</translation>
    </message>
    <message>
        <source>Please make sure that the time step is strictly positive.</source>
        <translation>Vérifiez que le pas est strictement positif.</translation>
    </message>
    <message>
        <source>Please make sure that the time step is at least 0.000001.</source>
        <translation>Vérifiez que le pas vaut au moins 0.000001.</translation>
    </message>
    <message>
        <source>Please choose the unit of the time step.</source>
        <translation>Choisissez l'unité du pas.</translation>
    </message>
    <message>
        <source>Please make sure that the altitude is a number of metres.</source>
        <translation>Vérifiez que l'altitude est un nombre de mètres.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Epoch not well defined&lt;/b&gt;</source>
        <translation>&lt;b&gt;Époque mal définie&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Computing ephemerides...</source>
        <translation>Calcul des éphémérides...</translation>
    </message>
    <message>
        <source>&lt;b&gt;No ephemeride selected&lt;/b&gt;</source>
        <translation>&lt;b&gt;Aucune éphéméride choisie&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Please select ephemerides you want in the tree.</source>
        <translation>Choisissez dans l'arbre les éphémérides voulues.</translation>
    </message>
    <message>
        <source>An internal error occurred !</source>
        <translation>Une erreur interne s'est produite !</translation>
    </message>
    <message>
        <source>Compute data error</source>
        <translation>Erreur de calcul des données</translation>
    </message>
    <message>
        <source>&lt;b&gt;The table &quot;%1&quot; was not computed&lt;/b&gt;</source>
        <translation>&lt;b&gt;La table « %1 » n'a pas été calculée&lt;/b&gt;</translation>
    </message>
    <message>
        <source>It would hold %1 cells: a table may hold at most %2.</source>
        <translation>Elle contiendrait %1 cellules : une table en contient au plus %2.</translation>
    </message>
    <message>
        <source>It would need %1 dates: a table may have at most %2.</source>
        <translation>Il lui faudrait %1 dates : une table en a au plus %2.</translation>
    </message>
    <message>
        <source>Its search would need %1 samples: a search may take at most %2.</source>
        <translation>Sa recherche demanderait %1 échantillons : une recherche en prend au plus %2.</translation>
    </message>
    <message>
        <source>Please choose a larger time step or a shorter epoch.</source>
        <translation>Choisissez un pas plus grand ou une époque plus courte.</translation>
    </message>
</context>
<context>
    <name>InterfaceTab</name>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontale</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue :</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>Disposition :</translation>
    </message>
</context>
<context>
    <name>LocationManagerDlg</name>
    <message>
        <source>Locations</source>
        <translation>Lieux</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Location Setup</source>
        <translation>Réglage du lieu</translation>
    </message>
    <message>
        <source>Longitude (° ' ")</source>
        <translation>Longitude (° ' ")</translation>
    </message>
    <message>
        <source>W</source>
        <translation>O</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Latitude (° ' ")</source>
        <translation>Latitude (° ' ")</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Altitude (m)</source>
        <translation>Altitude (m)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Location Manager</source>
        <translation>Gestionnaire de lieux</translation>
    </message>
    <message>
        <source>&lt;b&gt;Choose the direction of the longitude (W/E) and of the latitude (N/S)&lt;/b&gt;</source>
        <translation>&lt;b&gt;Choisissez la direction de la longitude (O/E) et de la latitude (N/S)&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;The altitude '%1' is not a number&lt;/b&gt;</source>
        <translation>&lt;b&gt;L'altitude « %1 » n'est pas un nombre&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Longitude should be less or equal than 180°00'00"W/E and latitude should be less or equal than 90°00'00"N/S&lt;/b&gt;</source>
        <translation>&lt;b&gt;La longitude doit être inférieure ou égale à 180°00'00"O/E et la latitude inférieure ou égale à 90°00'00"N/S&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Location already exists&lt;/b&gt;</source>
        <translation>&lt;b&gt;Ce lieu existe déjà&lt;/b&gt;</translation>
    </message>
    <message>
        <source>The location "%1" already exists. Do you want to replace it?</source>
        <translation>Le lieu « %1 » existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Save the location file as</source>
        <translation>Enregistrer le fichier des lieux sous</translation>
    </message>
    <message>
        <source>Can't write the file : '</source>
        <translation>Impossible d'écrire le fichier : '</translation>
    </message>
    <message>
        <source>&lt;b&gt;List of locations modified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Liste des lieux modifiée&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Voulez-vous enregistrer vos modifications ?</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name '%1' can't be stored in the locations file: a name must not be empty, hold '/' or be another case of "General"&lt;/b&gt;</source>
        <translation>&lt;b&gt;Le nom « %1 » ne peut pas être enregistré dans le fichier des lieux : un nom ne peut être ni vide, ni contenir « / », ni être une autre casse de « General »&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>LogDlg</name>
    <message>
        <source>Logs</source>
        <translation>Journal</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>T&amp;avo</source>
        <translation>T&amp;avo</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Format Dates in ISO</source>
        <translation>Dates au format ISO</translation>
    </message>
    <message>
        <source>Format Dates in Julian Day</source>
        <translation>Dates en jour julien</translation>
    </message>
    <message>
        <source>Format Coordinates in Sexagesimal</source>
        <translation>Coordonnées en sexagésimal</translation>
    </message>
    <message>
        <source>Format Coordinates in Decimal</source>
        <translation>Coordonnées en décimal</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lieux</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Date Converter...</source>
        <translation>Convertisseur de &amp;dates...</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Fenêtres</translation>
    </message>
    <message>
        <source>&amp;Results...</source>
        <translation>&amp;Résultats...</translation>
    </message>
    <message>
        <source>&amp;Logs...</source>
        <translation>&amp;Journal...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>User's Manual</source>
        <translation>Manuel de l'utilisateur</translation>
    </message>
    <message>
        <source>Tavo Website</source>
        <translation>Site web de Tavo</translation>
    </message>
    <message>
        <source>&amp;Halden Website</source>
        <translation>Site web de &amp;Halden</translation>
    </message>
    <message>
        <source>&amp;About Tavo</source>
        <translation>À &amp;propos de Tavo</translation>
    </message>
    <message>
        <source>Location &amp;Manager...</source>
        <translation>&amp;Gestionnaire de lieux...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Cannot open &lt;a&gt;%1&lt;/a&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible d'ouvrir &lt;a&gt;%1&lt;/a&gt;&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>NewReleaseDlg</name>
    <message>
        <source>Visit the Tavo website</source>
        <translation>Visiter le site web de Tavo</translation>
    </message>
    <message>
        <source>New release of the Tavo</source>
        <translation>Nouvelle version de Tavo</translation>
    </message>
</context>
<context>
    <name>PreferencesDlg</name>
    <message>
        <source>English</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Data files</source>
        <translation>Fichiers de données</translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation>Éphémérides</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Tavo Preferences</source>
        <translation>Préférences de Tavo</translation>
    </message>
    <message>
        <source>&lt;b&gt;Preferences saved&lt;/b&gt;</source>
        <translation>&lt;b&gt;Préférences enregistrées&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Please restart Tavo to take into account your modifications.</source>
        <translation>Redémarrez Tavo pour que vos modifications soient prises en compte.</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Tavo - Orrery Tables</source>
        <translation>Tavo - Tables d'éphémérides</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
</context>
<context>
    <name>ResultDlg</name>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>&amp;Save All...</source>
        <translation>&amp;Tout enregistrer...</translation>
    </message>
    <message>
        <source>&amp;Print All...</source>
        <translation>Tout &amp;imprimer...</translation>
    </message>
    <message>
        <source>&amp;Close All</source>
        <translation>Tout &amp;fermer</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
</context>
<context>
    <name>ResultPage</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>(rad)</source>
        <translation>(rad)</translation>
    </message>
    <message>
        <source>(°)</source>
        <translation>(°)</translation>
    </message>
    <message>
        <source>(')</source>
        <translation>(')</translation>
    </message>
    <message>
        <source>(")</source>
        <translation>(")</translation>
    </message>
    <message>
        <source>(° ')</source>
        <translation>(° ')</translation>
    </message>
    <message>
        <source>(° ' ")</source>
        <translation>(° ' ")</translation>
    </message>
    <message>
        <source>(h m s)</source>
        <translation>(h m s)</translation>
    </message>
    <message>
        <source>(h m)</source>
        <translation>(h m)</translation>
    </message>
    <message>
        <source>(day)</source>
        <translation>(jour)</translation>
    </message>
    <message>
        <source>(h)</source>
        <translation>(h)</translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(min)</translation>
    </message>
    <message>
        <source>(s)</source>
        <translation>(s)</translation>
    </message>
    <message>
        <source>(au)</source>
        <translation>(ua)</translation>
    </message>
    <message>
        <source>(km)</source>
        <translation>(km)</translation>
    </message>
    <message>
        <source>(10^4 km)</source>
        <translation>(10^4 km)</translation>
    </message>
    <message>
        <source>(nL)</source>
        <translation>(nL)</translation>
    </message>
    <message>
        <source>(mag/arcsec²)</source>
        <translation>(mag/arcsec²)</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Objet</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation>Coordonnée</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Time scale</source>
        <translation>Échelle de temps</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>ResultTab</name>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Enregistrer sous...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>&lt;b&gt;Unsupported format&lt;/b&gt;</source>
        <translation>&lt;b&gt;Format non pris en charge&lt;/b&gt;</translation>
    </message>
    <message>
        <source>The selected format is not supported. Please choose another one.</source>
        <translation>Le format choisi n'est pas pris en charge. Choisissez-en un autre.</translation>
    </message>
    <message>
        <source>Supported files (*.txt *.csv);;Text files (*.txt);;CSV files (*.csv)</source>
        <translation>Fichiers pris en charge (*.txt *.csv);;Fichiers texte (*.txt);;Fichiers CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>StartupDlg</name>
    <message>
        <source>Loading files</source>
        <translation>Chargement des fichiers</translation>
    </message>
    <message>
        <source>Tavo Startup</source>
        <translation>Démarrage de Tavo</translation>
    </message>
</context>
<context>
    <name>TavoMessage</name>
    <message>
        <source>Tavo Message</source>
        <translation>Message de Tavo</translation>
    </message>
</context>
<context>
    <name>UsersManualDlg</name>
    <message>
        <source>Tavo User's Manual</source>
        <translation>Manuel de l'utilisateur de Tavo</translation>
    </message>
</context>
</TS>