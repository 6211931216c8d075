# Fills the French translations of app/translations/tavo_fr.ts. Run after
# lupdate (lupdate -locations none app -ts app/translations/tavo_fr.ts
# app/translations/tavo_en.ts) with /usr/bin/python3; texts already
# translated are kept, the others are taken from the table below by
# (context, source), or by source alone.
import xml.etree.ElementTree as ET

FR = {
    "Tavo %1 - free software": "Tavo %1 - logiciel libre",
    "<b>Tavo</b> is a software that provides ephemeris and phenomena computation for solar system objects.":
        "<b>Tavo</b> est un logiciel qui calcule des éphémérides et des phénomènes pour les objets du système solaire.",
    "Its ephemerides are based on the theories and the models developed at the Halden service.":
        "Ses éphémérides reposent sur les théories et les modèles développés au service Halden.",
    "For all questions about the software, please refer to the Tavo website.":
        "Pour toute question sur le logiciel, consultez le site web de Tavo.",
    "Visit the Tavo website": "Visiter le site web de Tavo",
    "Visit the Halden website": "Visiter le site web de Halden",
    "About Tavo": "À propos de Tavo",
    "Unexpected error": "Erreur inattendue",
    "These files, in tavoconfig.json, are invalid: ": "Ces fichiers, dans tavoconfig.json, ne sont pas valides : ",
    "Locations:": "Lieux :",
    "INI files (*)": "Fichiers INI (*)",
    "Date Converter": "Convertisseur de dates",
    "Now": "Maintenant",
    "Date and Time": "Date et heure",
    "H": "H",
    "M": "M",
    "S": "S",
    "Julian Day": "Jour julien",
    "<b>The Julian day '%1' is not a number</b>": "<b>Le jour julien « %1 » n'est pas un nombre</b>",
    "Day": "Jour",
    "Hour": "Heure",
    "Minute": "Minute",
    "Second": "Seconde",
    "Location:": "Lieu :",
    "Time step:": "Pas :",
    "Time scale:": "Échelle de temps :",
    "Format date:": "Format des dates :",
    "Format result:": "Format des résultats :",
    "<b>The time step '%1' should be a number greater than 0</b>":
        "<b>Le pas « %1 » doit être un nombre plus grand que 0</b>",
    "Ready": "Prêt",
    "Compute Ephemerides": "Calculer les éphémérides",
    "Please report the following bug to ": "Merci de signaler l'erreur suivante à ",
    "Local Coordinates": "Coordonnées locales",
    "Longitude (° ' \")": "Longitude (° ' \")",
    "Latitude (° ' \")": "Latitude (° ' \")",
    "Altitude (m)": "Altitude (m)",
    "Epoch": "Époque",
    "Time Scale": "Échelle de temps",
    "Time Step": "Pas",
    "Ephemerides": "Éphémérides",
    "Please make sure that the stop date is after the start date.":
        "Vérifiez que la date de fin suit la date de début.",
    "Please make sure that the time step is strictly positive.": "Vérifiez que le pas est strictement positif.",
    "Please make sure that the time step is at least 0.000001.": "Vérifiez que le pas vaut au moins 0.000001.",
    "Please choose the unit of the time step.": "Choisissez l'unité du pas.",
    "Please make sure that the altitude is a number of metres.": "Vérifiez que l'altitude est un nombre de mètres.",
    "<b>Epoch not well defined</b>": "<b>Époque mal définie</b>",
    "Computing ephemerides...": "Calcul des éphémérides...",
    "<b>No ephemeride selected</b>": "<b>Aucune éphéméride choisie</b>",
    "Please select ephemerides you want in the tree.": "Choisissez dans l'arbre les éphémérides voulues.",
    "An internal error occurred !": "Une erreur interne s'est produite !",
    "Compute data error": "Erreur de calcul des données",
    "<b>The table \"%1\" was not computed</b>":
        "<b>La table « %1 » n'a pas été calculée</b>",
    "It would hold %1 cells: a table may hold at most %2.":
        "Elle contiendrait %1 cellules : une table en contient au plus %2.",
    "It would need %1 dates: a table may have at most %2.":
        "Il lui faudrait %1 dates : une table en a au plus %2.",
    "Its search would need %1 samples: a search may take at most %2.":
        "Sa recherche demanderait %1 échantillons : une recherche en prend au plus %2.",
    "Please choose a larger time step or a shorter epoch.":
        "Choisissez un pas plus grand ou une époque plus courte.",
    "Vertical": "Verticale",
    "Horizontal": "Horizontale",
    "Language:": "Langue :",
    "Layout:": "Disposition :",
    "Locations": "Lieux",
    "Name": "Nom",
    "Longitude": "Longitude",
    "Latitude": "Latitude",
    "Altitude": "Altitude",
    "Location Setup": "Réglage du lieu",
    "W": "O",
    "E": "E",
    "N": "N",
    "S": "S",
    "Add": "Ajouter",
    "Remove": "Supprimer",
    "Location Manager": "Gestionnaire de lieux",
    "<b>The name '%1' can't be stored in the locations file: a name must not be empty, hold '/' or be another case of \"General\"</b>":
        "<b>Le nom « %1 » ne peut pas être enregistré dans le fichier des lieux : un nom ne peut être ni vide, ni contenir « / », ni être une autre casse de « General »</b>",
    "<b>Choose the direction of the longitude (W/E) and of the latitude (N/S)</b>":
        "<b>Choisissez la direction de la longitude (O/E) et de la latitude (N/S)</b>",
    "<b>The altitude '%1' is not a number</b>": "<b>L'altitude « %1 » n'est pas un nombre</b>",
    "<b>Longitude should be less or equal than 180°00'00\"W/E and latitude should be less or equal than 90°00'00\"N/S</b>":
        "<b>La longitude doit être inférieure ou égale à 180°00'00\"O/E et la latitude inférieure ou égale à 90°00'00\"N/S</b>",
    "<b>Location already exists</b>": "<b>Ce lieu existe déjà</b>",
    "The location \"%1\" already exists. Do you want to replace it?":
        "Le lieu « %1 » existe déjà. Voulez-vous le remplacer ?",
    "Save the location file as": "Enregistrer le fichier des lieux sous",
    "Can't write the file : '": "Impossible d'écrire le fichier : '",
    "<b>List of locations modified</b>": "<b>Liste des lieux modifiée</b>",
    "Do you want to save your changes?": "Voulez-vous enregistrer vos modifications ?",
    "T&avo": "T&avo",
    "&Quit": "&Quitter",
    "&Edit": "&Édition",
    "Format Dates in ISO": "Dates au format ISO",
    "Format Dates in Julian Day": "Dates en jour julien",
    "Format Coordinates in Sexagesimal": "Coordonnées en sexagésimal",
    "Format Coordinates in Decimal": "Coordonnées en décimal",
    "&Preferences...": "&Préférences...",
    "&Tools": "&Outils",
    "&Date Converter...": "Convertisseur de &dates...",
    "&Windows": "&Fenêtres",
    "&Results...": "&Résultats...",
    "&Logs...": "&Journal...",
    "&Help": "Ai&de",
    "User's Manual": "Manuel de l'utilisateur",
    "Tavo Website": "Site web de Tavo",
    "&Halden Website": "Site web de &Halden",
    "&About Tavo": "À &propos de Tavo",
    "Location &Manager...": "&Gestionnaire de lieux...",
    "<b>Cannot open <a>%1</a></b>": "<b>Impossible d'ouvrir <a>%1</a></b>",
    "New release of the Tavo": "Nouvelle version de Tavo",
    "Data files": "Fichiers de données",
    "Interface": "Interface",
    "Tavo Preferences": "Préférences de Tavo",
    "<b>Preferences saved</b>": "<b>Préférences enregistrées</b>",
    "Please restart Tavo to take into account your modifications.":
        "Redémarrez Tavo pour que vos modifications soient prises en compte.",
    "Tavo - Orrery Tables": "Tavo - Tables d'éphémérides",
    "Actions": "Actions",
    "&Save All...": "&Tout enregistrer...",
    "&Print All...": "Tout &imprimer...",
    "&Close All": "Tout &fermer",
    "Results": "Résultats",
    "Details": "Détails",
    "(rad)": "(rad)",
    "(°)": "(°)",
    "(')": "(')",
    "(\")": "(\")",
    "(° ')": "(° ')",
    "(° ' \")": "(° ' \")",
    "(h m s)": "(h m s)",
    "(h m)": "(h m)",
    "(day)": "(jour)",
    "(h)": "(h)",
    "(m)": "(min)",
    "(s)": "(s)",
    "(au)": "(ua)",
    "(km)": "(km)",
    "(10^4 km)": "(10^4 km)",
    "(nL)": "(nL)",
    "(mag/arcsec²)": "(mag/arcsec²)",
    "Body": "Objet",
    "Coordinate": "Coordonnée",
    "Info": "Info",
    "Time scale": "Échelle de temps",
    "Location": "Lieu",
    "Date": "Date",
    "&Save As...": "&Enregistrer sous...",
    "&Print...": "&Imprimer...",
    "&Close": "&Fermer",
    "<b>Unsupported format</b>": "<b>Format non pris en charge</b>",
    "The selected format is not supported. Please choose another one.":
        "Le format choisi n'est pas pris en charge. Choisissez-en un autre.",
    "Supported files (*.txt *.csv);;Text files (*.txt);;CSV files (*.csv)":
        "Fichiers pris en charge (*.txt *.csv);;Fichiers texte (*.txt);;Fichiers CSV (*.csv)",
    "Loading files": "Chargement des fichiers",
    "Tavo Startup": "Démarrage de Tavo",
    "Tavo Message": "Message de Tavo",
    "Tavo User's Manual": "Manuel de l'utilisateur de Tavo",
    "English": "Français",
    "Logs": "Journal",
    "Julian day to date and time": "Du jour julien à la date et l'heure",
    "Date and time to Julian day": "De la date et l'heure au jour julien",
    "<b>The Julian day %1 is outside the years %2 to %3</b>":
        "<b>Le jour julien %1 est en dehors des années %2 à %3</b>",
}

path = "app/translations/tavo_fr.ts"
tree = ET.parse(path)
missing = []
for context in tree.getroot():
    for message in context.findall("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        if translation.get("type") == "obsolete" or translation.get("type") == "vanished":
            continue
        if translation.get("type") != "unfinished" and (translation.text or "").strip():
            continue
        if source in FR:
            translation.text = FR[source]
            translation.attrib.pop("type", None)
        else:
            missing.append((context.find("name").text, source))
with open(path, "wb") as out:
    out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
    tree.write(out, encoding="utf-8", xml_declaration=False)
for m in missing:
    print("missing:", m)
