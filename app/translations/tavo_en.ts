<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>LogDlg</name>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
</context>
<context>
    <name>PreferencesDlg</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
</TS>
