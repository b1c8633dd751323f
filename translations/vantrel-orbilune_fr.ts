<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BackgroundInstance</name>
    <message>
        <source>renders are disabled (Disabled=1); the settings are read again every %1 minute</source>
        <translation>le dessin est désactivé (Disabled=1) ; les réglages sont relus à intervalle de %1 minute</translation>
    </message>
    <message>
        <source>renders are disabled (Disabled=1); the settings are read again every %1 minutes</source>
        <translation>le dessin est désactivé (Disabled=1) ; les réglages sont relus toutes les %1 minutes</translation>
    </message>
    <message>
        <source>No picture can be made: %1. It is tried again every %2 minute.</source>
        <translation>Aucune image ne peut être faite : %1. Nouvel essai à intervalle de %2 minute.</translation>
    </message>
    <message>
        <source>No picture can be made: %1. It is tried again every %2 minutes.</source>
        <translation>Aucune image ne peut être faite : %1. Nouvel essai toutes les %2 minutes.</translation>
    </message>
    <message>
        <source>updating %1 every %2 minute</source>
        <translation>mise à jour de %1 à intervalle de %2 minute</translation>
    </message>
    <message>
        <source>updating %1 every %2 minutes</source>
        <translation>mise à jour de %1 toutes les %2 minutes</translation>
    </message>
    <message>
        <source> (no display: the wallpaper is not set)</source>
        <translation> (pas d’affichage : le fond d’écran n’est pas défini)</translation>
    </message>
    <message>
        <source>closing once the render in progress ends</source>
        <translation>fermeture dès que le dessin en cours se termine</translation>
    </message>
    <message>
        <source>the settings changed (%1)</source>
        <translation>les réglages ont changé (%1)</translation>
    </message>
</context>
<context>
    <name>BrowseForFile</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff);;All Files (*)</source>
        <translation>Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;All Files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>JPEG Files (*.jpg);;All Files (*)</source>
        <translation>Fichiers JPEG (*.jpg);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Vantrel Orbilune Version %1</source>
        <translation>Vantrel Orbilune version %1</translation>
    </message>
    <message>
        <source>Help pages</source>
        <translation>Pages d&apos;aide</translation>
    </message>
</context>
<context>
    <name>CEntryReport</name>
    <message>
        <source>These entries cannot be stored; please correct them:</source>
        <translation>Ces saisies ne peuvent pas être enregistrées ; veuillez les corriger :</translation>
    </message>
    <message>
        <source>These values were brought into range; the fields now show what will be kept:</source>
        <translation>Ces valeurs ont été ramenées dans leur plage ; les champs montrent ce qui sera gardé :</translation>
    </message>
    <message>
        <source>These files cannot be read, and what they hold will be missing from the picture:</source>
        <translation>Ces fichiers ne peuvent pas être lus, et leur contenu manquera à l’image :</translation>
    </message>
    <message>
        <source>%1: “%2” is not a number.</source>
        <translation>%1 : « %2 » n’est pas un nombre.</translation>
    </message>
    <message>
        <source>%1: %2 is less than %3, so %3 is kept.</source>
        <translation>%1 : %2 est inférieur à %3, donc %3 est gardé.</translation>
    </message>
    <message>
        <source>%1: %2 is more than %3, so %3 is kept.</source>
        <translation>%1 : %2 est supérieur à %3, donc %3 est gardé.</translation>
    </message>
    <message>
        <source>%1: “%2” is not a whole number.</source>
        <translation>%1 : « %2 » n’est pas un nombre entier.</translation>
    </message>
</context>
<context>
    <name>CImagePreviewFrame</name>
    <message>
        <source>%1 could not be decoded.</source>
        <translation>%1 n&apos;a pas pu être décodé.</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>COptAdvancedDialog</name>
    <message>
        <source>Location name</source>
        <translation>Nom du lieu</translation>
    </message>
    <message>
        <source>The name written beside your position on the map</source>
        <translation>Le nom écrit à côté de votre position sur la carte</translation>
    </message>
    <message>
        <source>Your latitude</source>
        <translation>Votre latitude</translation>
    </message>
    <message>
        <source>Your longitude</source>
        <translation>Votre longitude</translation>
    </message>
    <message>
        <source>Degrees north (negative: south); leave both empty to have it found</source>
        <translation>Degrés nord (négatif : sud) ; laissez les deux vides pour la trouver</translation>
    </message>
    <message>
        <source>Degrees east (negative: west); leave both empty to have it found</source>
        <translation>Degrés est (négatif : ouest) ; laissez les deux vides pour la trouver</translation>
    </message>
    <message>
        <source>How wide the twilight band between day and night is, in degrees</source>
        <translation>Largeur de la bande de crépuscule entre le jour et la nuit, en degrés</translation>
    </message>
    <message>
        <source>How much of the day image shows through the night image, in percent</source>
        <translation>Part de l&apos;image de jour visible à travers l&apos;image de nuit, en pour cent</translation>
    </message>
    <message>
        <source>Keeps the picture as a JPEG file in your backgrounds folder instead of the program folder</source>
        <translation>Enregistre l&apos;image en JPEG dans votre dossier de fonds d&apos;écran au lieu du dossier du programme</translation>
    </message>
    <message>
        <source>Location service</source>
        <translation>Service de localisation</translation>
    </message>
    <message>
        <source>Update the location database at %1</source>
        <translation>Mettre à jour la base de localisation sur %1</translation>
    </message>
    <message>
        <source>Sunset/sunrise duration</source>
        <translation>Durée du crépuscule</translation>
    </message>
    <message>
        <source>Maximum night image transparency</source>
        <translation>Transparence maximale de l&apos;image de nuit</translation>
    </message>
    <message>
        <source>%1: “%2” is not a number of degrees; leave both fields empty to have the position found.</source>
        <translation>%1 : « %2 » n’est pas un nombre de degrés ; laissez les deux champs vides pour que la position soit trouvée.</translation>
    </message>
    <message>
        <source>%1: %2 is not between %3 and %4 degrees.</source>
        <translation>%1 : %2 n’est pas entre %3 et %4 degrés.</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all settings to their defaults?</source>
        <translation>Voulez-vous vraiment rétablir tous les paramètres par défaut ?</translation>
    </message>
</context>
<context>
    <name>COptGeneralDialog</name>
    <message>
        <source>The primary monitor&apos;s picture on each</source>
        <translation>L&apos;image de l&apos;écran principal sur chacun</translation>
    </message>
    <message>
        <source>Each monitor its own Earth</source>
        <translation>Chaque écran sa propre Terre</translation>
    </message>
    <message>
        <source>One Earth across all monitors</source>
        <translation>Une seule Terre sur tous les écrans</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Desktop Wallpaper</source>
        <translation>Fond d&apos;écran</translation>
    </message>
    <message>
        <source>Screen Saver (and the wallpaper)</source>
        <translation>Économiseur d&apos;écran (et fond d&apos;écran)</translation>
    </message>
    <message>
        <source>Desktop Wallpaper and Screen Saver</source>
        <translation>Fond d&apos;écran et économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Update Frequency</source>
        <translation>Fréquence de mise à jour</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Rotate image: “%1” is not a time of day (hh:mm).</source>
        <translation>Tourner selon : « %1 » n’est pas une heure (hh:mm).</translation>
    </message>
    <message>
        <source>Rotate image: %1 is later than 24:00, so 24:00 is kept.</source>
        <translation>Tourner selon : %1 est après 24:00, donc 24:00 est gardé.</translation>
    </message>
    <message>
        <source>Every mode but Disabled keeps the desktop wallpaper current; the screen saver modes also set up the Vantrel Orbilune screen saver.</source>
        <translation>Tous les modes sauf « Désactivé » tiennent le fond d&apos;écran à jour ; les modes économiseur d&apos;écran installent aussi l&apos;économiseur d&apos;écran Vantrel Orbilune.</translation>
    </message>
    <message>
        <source>On: the whole world on every monitor, stretched or squeezed to its shape. Off: the map keeps its proportions and is cut at the edges.</source>
        <translation>Activé : le monde entier sur chaque écran, étiré ou comprimé à sa forme. Désactivé : la carte garde ses proportions et est coupée aux bords.</translation>
    </message>
    <message>
        <source>Time at the center of the screen</source>
        <translation>Heure au centre de l&apos;écran</translation>
    </message>
    <message>
        <source>Longitude at the center of the screen</source>
        <translation>Longitude au centre de l&apos;écran</translation>
    </message>
    <message>
        <source>Pick the longitude on a map</source>
        <translation>Choisir la longitude sur une carte</translation>
    </message>
    <message>
        <source>Minutes between two pictures, from 1 to 1440</source>
        <translation>Minutes entre deux images, de 1 à 1440</translation>
    </message>
    <message>
        <source>The time of day shown in the middle of the screen, as hh:mm</source>
        <translation>L&apos;heure affichée au centre de l&apos;écran, au format hh:mm</translation>
    </message>
    <message>
        <source>The longitude kept in the middle of the screen, -180 to 180 degrees</source>
        <translation>La longitude gardée au centre de l&apos;écran, de −180 à 180 degrés</translation>
    </message>
    <message>
        <source>One picture at the primary monitor&apos;s size, stretched over every monitor.</source>
        <translation>Une image à la taille de l&apos;écran principal, étirée sur chaque écran.</translation>
    </message>
    <message>
        <source>One picture spans all monitors, the whole map fitted to the desktop&apos;s shape; each monitor shows its part.</source>
        <translation>Une image couvre tous les écrans, toute la carte ajustée à la forme du bureau ; chaque écran en montre sa part.</translation>
    </message>
    <message>
        <source>One picture spans all monitors, the map in its own proportions and cut at the edges; each monitor shows its part.</source>
        <translation>Une image couvre tous les écrans, la carte dans ses propres proportions et coupée aux bords ; chaque écran en montre sa part.</translation>
    </message>
    <message>
        <source>Each monitor gets a picture made at its own size, the whole map fitted to that monitor&apos;s shape.</source>
        <translation>Chaque écran reçoit une image à sa propre taille, toute la carte ajustée à la forme de cet écran.</translation>
    </message>
    <message>
        <source>Each monitor gets a picture made at its own size, the map in its own proportions and cut at the edges.</source>
        <translation>Chaque écran reçoit une image à sa propre taille, la carte dans ses propres proportions et coupée aux bords.</translation>
    </message>
</context>
<context>
    <name>COptImagesDialog</name>
    <message>
        <source>Choose the day image</source>
        <translation>Choisir l&apos;image de jour</translation>
    </message>
    <message>
        <source>Choose the night image</source>
        <translation>Choisir l&apos;image de nuit</translation>
    </message>
    <message>
        <source>Day image</source>
        <translation>Image de jour</translation>
    </message>
    <message>
        <source>Night image</source>
        <translation>Image de nuit</translation>
    </message>
    <message>
        <source>Blends the twelve monthly day images for today&apos;s date instead of showing one day image</source>
        <translation>Mélange les douze images mensuelles selon la date du jour au lieu d&apos;afficher une seule image de jour</translation>
    </message>
    <message>
        <source>Images help page</source>
        <translation>Page d&apos;aide des images</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>COptLayersDialog</name>
    <message>
        <source>Locations file</source>
        <translation>Fichier des lieux</translation>
    </message>
    <message>
        <source>Choose the locations file</source>
        <translation>Choisir le fichier des lieux</translation>
    </message>
    <message>
        <source>Locations font</source>
        <translation>Police des lieux</translation>
    </message>
    <message>
        <source>Locations color</source>
        <translation>Couleur des lieux</translation>
    </message>
    <message>
        <source>Borders image</source>
        <translation>Image des frontières</translation>
    </message>
    <message>
        <source>Choose the borders image</source>
        <translation>Choisir l&apos;image des frontières</translation>
    </message>
    <message>
        <source>Borders color</source>
        <translation>Couleur des frontières</translation>
    </message>
    <message>
        <source>Time zones image</source>
        <translation>Image des fuseaux horaires</translation>
    </message>
    <message>
        <source>Choose the time zones image</source>
        <translation>Choisir l&apos;image des fuseaux horaires</translation>
    </message>
    <message>
        <source>Time zones font</source>
        <translation>Police des fuseaux horaires</translation>
    </message>
    <message>
        <source>Time zones color</source>
        <translation>Couleur des fuseaux horaires</translation>
    </message>
    <message>
        <source>Clouds color</source>
        <translation>Couleur des nuages</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>gras</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>italique</translation>
    </message>
    <message>
        <source>%1: %2, %3 points%4</source>
        <translation>%1 : %2, %3 points%4</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Moonlight percentage</source>
        <translation>Intensité du clair de lune</translation>
    </message>
    <message>
        <source>How strongly the Moon lights the night side</source>
        <translation>Intensité avec laquelle la Lune éclaire la face nocturne</translation>
    </message>
</context>
<context>
    <name>CPickLatDialog</name>
    <message>
        <source>World map</source>
        <translation>Carte du monde</translation>
    </message>
    <message>
        <source>Left and Right move the line by one degree, Page Up and Page Down by 15 degrees; Enter picks</source>
        <translation>Gauche et Droite déplacent la ligne d’un degré, Page précédente et Page suivante de 15 degrés ; Entrée choisit</translation>
    </message>
    <message>
        <source>Longitude %1</source>
        <translation>Longitude %1</translation>
    </message>
</context>
<context>
    <name>CSaveWorldImage</name>
    <message>
        <source>Choose the file to save</source>
        <translation>Choisir le fichier à enregistrer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Minutes between two pictures of a series</source>
        <translation>Minutes entre deux images d&apos;une série</translation>
    </message>
    <message>
        <source>One picture is saved as this file; a series as 00000001.jpg, 00000002.jpg, ... in its folder</source>
        <translation>Une image est enregistrée sous ce nom ; une série sous 00000001.jpg, 00000002.jpg, ... dans son dossier</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Number of images must be at least 1.</source>
        <translation>Le nombre d&apos;images doit être d&apos;au moins 1.</translation>
    </message>
    <message>
        <source>Step size must be at least 1 minute.</source>
        <translation>Le pas doit être d&apos;au moins 1 minute.</translation>
    </message>
    <message>
        <source>Height must be at least 1 pixel.</source>
        <translation>La hauteur doit être d&apos;au moins 1 pixel.</translation>
    </message>
    <message>
        <source>Width must be at least 1 pixel.</source>
        <translation>La largeur doit être d&apos;au moins 1 pixel.</translation>
    </message>
    <message>
        <source>Save path missing or invalid.</source>
        <translation>Le chemin d&apos;enregistrement manque ou n&apos;est pas valable.</translation>
    </message>
    <message>
        <source>Please correct the following errors:</source>
        <translation>Veuillez corriger les erreurs suivantes :</translation>
    </message>
    <message>
        <source>Pictures can only show moments between %1 (UTC), and the last image of this series would be later.
Choose fewer images, a shorter step or an earlier date.</source>
        <translation>Les images ne peuvent montrer que des moments entre %1 (UTC), et la dernière image de cette série serait plus tardive.
Choisissez moins d&apos;images, un pas plus court ou une date plus ancienne.</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v sur %m</translation>
    </message>
    <message>
        <source>The image was not saved.</source>
        <translation>L&apos;image n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>No image was saved.</source>
        <translation>Aucune image n&apos;a été enregistrée.</translation>
    </message>
    <message>
        <source>%1 of %2 images were saved in %3.</source>
        <translation>%1 images sur %2 ont été enregistrées dans %3.</translation>
    </message>
    <message>
        <source>Saving stopped: %1 of %2 images were saved in
%3</source>
        <translation>Enregistrement arrêté : %1 images sur %2 ont été enregistrées dans
%3</translation>
    </message>
    <message>
        <source>Save Complete.

</source>
        <translation>Enregistrement terminé.

</translation>
    </message>
    <message>
        <source>The image was saved as %1.</source>
        <translation>L&apos;image a été enregistrée sous %1.</translation>
    </message>
    <message>
        <source>%1 images were saved in %2.</source>
        <translation>%1 images ont été enregistrées dans %2.</translation>
    </message>
</context>
<context>
    <name>CVantrelOrbiluneDlg</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Calques</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>The help page of this page (F1). About Vantrel Orbilune: Shift+F1 or the right-click menu.</source>
        <translation>La page d&apos;aide de cette page (F1). À propos de Vantrel Orbilune : Maj+F1 ou le menu du clic droit.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Draw the wallpaper all the same?</source>
        <translation>Dessiner quand même le fond d&apos;écran ?</translation>
    </message>
    <message>
        <source>Save the settings all the same?</source>
        <translation>Enregistrer quand même les paramètres ?</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés : %1</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés dans %1 : %2</translation>
    </message>
    <message>
        <source>&amp;About Vantrel Orbilune...</source>
        <translation>À &amp;propos de Vantrel Orbilune...</translation>
    </message>
    <message>
        <source>OK keeps the wallpaper current.</source>
        <translation>OK garde le fond d’écran à jour.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>CWallpaperPreview</name>
    <message>
        <source>Day image</source>
        <translation>Image de jour</translation>
    </message>
    <message>
        <source>Night image</source>
        <translation>Image de nuit</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Without the clouds: they are fetched at the next update.</source>
        <translation>Sans les nuages : ils seront récupérés à la prochaine mise à jour.</translation>
    </message>
    <message>
        <source>Without what could not be read (the pages mark it).</source>
        <translation>Sans ce qui n’a pas pu être lu (les pages le signalent).</translation>
    </message>
    <message>
        <source>The picture could not be drawn: %1</source>
        <translation>L’image n’a pas pu être dessinée : %1</translation>
    </message>
    <message>
        <source>Wallpaper preview</source>
        <translation>Aperçu du fond d’écran</translation>
    </message>
    <message>
        <source>The wallpaper as these settings draw it at this moment, for the primary monitor. It follows every change at once; nothing is saved before OK.</source>
        <translation>Le fond d’écran tel que ces réglages le dessinent en ce moment, pour l’écran principal. Il suit chaque modification aussitôt ; rien n’est enregistré avant OK.</translation>
    </message>
    <message>
        <source>No picture at %1.</source>
        <translation>Aucune image à %1.</translation>
    </message>
    <message>
        <source>At %1, with the settings as edited.</source>
        <translation>À %1, avec les réglages tels que modifiés.</translation>
    </message>
    <message>
        <source>Drawing…</source>
        <translation>Dessin en cours…</translation>
    </message>
    <message>
        <source>Without your position: it is asked for at the next update.</source>
        <translation>Sans votre position : elle sera demandée à la prochaine mise à jour.</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Vantrel Orbilune</source>
        <translation>À propos de Vantrel Orbilune</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source> Advanced Settings </source>
        <translation> Paramètres avancés </translation>
    </message>
    <message>
        <source>&amp;Skip the first update: at login, and this window&apos;s first Update Now or OK</source>
        <translation>I&amp;gnorer la 1re mise à jour (connexion et 1er OK ici)</translation>
    </message>
    <message>
        <source>Sunset/sunrise duration:</source>
        <translation>Durée du crépuscule :</translation>
    </message>
    <message>
        <source>Maximum night image transparency:</source>
        <translation>Transparence max. de l&apos;image de nuit :</translation>
    </message>
    <message>
        <source>(0-100)</source>
        <translation>(0–100)</translation>
    </message>
    <message>
        <source> Geo-location </source>
        <translation> Géolocalisation </translation>
    </message>
    <message>
        <source>&amp;Plot current location (click link to update database):</source>
        <translation>A&amp;fficher ma position (lien : base) :</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude :</translation>
    </message>
    <message>
        <source>(Degrees; empty: find it)</source>
        <translation>(degrés ; vide : trouver)</translation>
    </message>
    <message>
        <source> Reset Settings </source>
        <translation> Réinitialiser </translation>
    </message>
    <message>
        <source>&amp;Reset Settings</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <source> Save Images </source>
        <translation> Enregistrer des images </translation>
    </message>
    <message>
        <source>Sa&amp;ve Images</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source> Diagnostics </source>
        <translation> Diagnostic </translation>
    </message>
    <message>
        <source>&amp;Enable Diagnostic Logging</source>
        <translation>Activer le &amp;journal de diagnostic</translation>
    </message>
    <message>
        <source>&amp;Alternative Screen Update</source>
        <translation>Mise à jour &amp;alternative de l&apos;écran</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source> Update Behavior </source>
        <translation> Mise à jour </translation>
    </message>
    <message>
        <source>Orbilune Mode:</source>
        <translation>Mode Orbilune :</translation>
    </message>
    <message>
        <source>Update Frequency:</source>
        <translation>Fréquence de mise à jour :</translation>
    </message>
    <message>
        <source>(minutes)</source>
        <translation>(minutes)</translation>
    </message>
    <message>
        <source> General Appearance </source>
        <translation> Apparence </translation>
    </message>
    <message>
        <source>&amp;Display combined day and night image (calculate terminator)</source>
        <translation>Combiner les images de &amp;jour et de nuit (calculer le terminateur)</translation>
    </message>
    <message>
        <source>&amp;Fit the whole map to each monitor&apos;s shape (stretched or squeezed)</source>
        <translation>A&amp;juster toute la carte à la forme de chaque écran (étirée ou comprimée)</translation>
    </message>
    <message>
        <source> Rotation </source>
        <translation> Rotation </translation>
    </message>
    <message>
        <source>&amp;Rotate image:</source>
        <translation>&amp;Tourner selon :</translation>
    </message>
    <message>
        <source>(hh:mm, time at center of screen)</source>
        <translation>(hh:mm, heure au centre de l&apos;écran)</translation>
    </message>
    <message>
        <source>Fix &amp;location:</source>
        <translation>Lieu &amp;fixe :</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>(longitude at center of screen)</source>
        <translation>(longitude au centre de l&apos;écran)</translation>
    </message>
    <message>
        <source> Several Monitors </source>
        <translation> Plusieurs écrans </translation>
    </message>
    <message>
        <source>&amp;Monitors:</source>
        <translation>&amp;Écrans :</translation>
    </message>
    <message>
        <source>Find more pictures:</source>
        <translation>Plus d&apos;images :</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source> Day Image </source>
        <translation> Image de jour </translation>
    </message>
    <message>
        <source>&amp;Automatic Blue Marble 2 (Monthly Images)</source>
        <translation>Blue Marble 2 &amp;automatique (images mensuelles)</translation>
    </message>
    <message>
        <source> Night Image </source>
        <translation> Image de nuit </translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Calques</translation>
    </message>
    <message>
        <source> Locations </source>
        <translation> Lieux </translation>
    </message>
    <message>
        <source>Draw &amp;Locations Layer:</source>
        <translation>Afficher les &amp;lieux :</translation>
    </message>
    <message>
        <source>&amp;Font ...</source>
        <translation>&amp;Police ...</translation>
    </message>
    <message>
        <source>&amp;Color ...</source>
        <translation>&amp;Couleur ...</translation>
    </message>
    <message>
        <source> Borders </source>
        <translation> Frontières </translation>
    </message>
    <message>
        <source>Draw &amp;Borders Layer:</source>
        <translation>Afficher les &amp;frontières :</translation>
    </message>
    <message>
        <source>C&amp;olor ...</source>
        <translation>C&amp;ouleur ...</translation>
    </message>
    <message>
        <source> Time Zones </source>
        <translation> Fuseaux horaires </translation>
    </message>
    <message>
        <source>Draw &amp;Time Zones Layer:</source>
        <translation>Afficher les fuseaux &amp;horaires :</translation>
    </message>
    <message>
        <source>Fo&amp;nt ...</source>
        <translation>Poli&amp;ce ...</translation>
    </message>
    <message>
        <source>Colo&amp;r ...</source>
        <translation>Coule&amp;ur ...</translation>
    </message>
    <message>
        <source> Clouds </source>
        <translation> Nuages </translation>
    </message>
    <message>
        <source>Draw Clouds La&amp;yer:</source>
        <translation>Afficher les &amp;nuages :</translation>
    </message>
    <message>
        <source>Color &amp;...</source>
        <translation>Couleu&amp;r ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Vantrel Orbilune - Pick Longitude</source>
        <translation>Vantrel Orbilune – Choisir la longitude</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Images:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Step (mins):</source>
        <translation>Pas (min) :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin :</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Vantrel Orbilune - Save World Image</source>
        <translation>Vantrel Orbilune – Enregistrer l&apos;image du monde</translation>
    </message>
    <message>
        <source>&amp;Update Now</source>
        <translation>&amp;Mettre à jour</translation>
    </message>
    <message>
        <source>Vantrel Orbilune Settings</source>
        <translation>Paramètres de Vantrel Orbilune</translation>
    </message>
    <message>
        <source>(degrees, e.g. 6.00)</source>
        <translation>(degrés, p. ex. 6,00)</translation>
    </message>
    <message>
        <source> Sun, Moon and Aurora </source>
        <translation> Soleil, Lune et aurore </translation>
    </message>
    <message>
        <source>&amp;Moon</source>
        <translation>&amp;Lune</translation>
    </message>
    <message>
        <source>&amp;Sun&apos;s point</source>
        <translation>&amp;Point du Soleil</translation>
    </message>
    <message>
        <source>&amp;Aurora</source>
        <translation>&amp;Aurore</translation>
    </message>
    <message>
        <source>Moonl&amp;ight:</source>
        <translation>Clair de l&amp;une :</translation>
    </message>
    <message>
        <source>Run Vantrel Orbilune Settings to configure your desktop wallpaper. This screensaver will display the current image from Vantrel Orbilune.</source>
        <translation>Lancez les réglages de Vantrel Orbilune pour configurer votre fond d’écran. Cet économiseur d’écran affiche l’image actuelle de Vantrel Orbilune.</translation>
    </message>
    <message>
        <source>Vantrel Orbilune Screensaver</source>
        <translation>Vantrel Orbilune – Économiseur d’écran</translation>
    </message>
</context>
<context>
    <name>FileProblem</name>
    <message>
        <source>No file is chosen.</source>
        <translation>Aucun fichier n&apos;est choisi.</translation>
    </message>
    <message>
        <source>There is no file %1.</source>
        <translation>Le fichier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>%1 is not a picture that can be read.</source>
        <translation>%1 n&apos;est pas une image lisible.</translation>
    </message>
</context>
<context>
    <name>LockScreenInstall</name>
    <message>
        <source>the lock screen (%1) keeps its picture: %2</source>
        <translation>l’écran de verrouillage (%1) garde son image : %2</translation>
    </message>
</context>
<context>
    <name>ScreenSaver</name>
    <message>
        <source>there is no X window 0x%1 to draw in</source>
        <translation>il n’y a pas de fenêtre X 0x%1 où dessiner</translation>
    </message>
    <message>
        <source>cannot draw in X window 0x%1</source>
        <translation>impossible de dessiner dans la fenêtre X 0x%1</translation>
    </message>
</context>
<context>
    <name>SessionScreens</name>
    <message>
        <source>no desktop that runs tells it</source>
        <translation>aucun bureau en cours ne l’indique</translation>
    </message>
    <message>
        <source>the monitors&apos; size is not known (%1); the picture is drawn at %2 x %3, the size of Qt&apos;s offscreen screen</source>
        <translation>la taille des écrans est inconnue (%1) ; l’image est dessinée en %2 x %3, la taille de l’écran hors écran de Qt</translation>
    </message>
</context>
<context>
    <name>WallpaperReport</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1: set through %2</source>
        <translation>%1 : défini par %2</translation>
    </message>
    <message>
        <source>%1: set through %2 on %3</source>
        <translation>%1 : défini par %2 sur %3</translation>
    </message>
    <message>
        <source>, showing %1</source>
        <translation>, affiche %1</translation>
    </message>
    <message>
        <source> (a new name at each render)</source>
        <translation> (un nouveau nom à chaque dessin)</translation>
    </message>
    <message>
        <source>The new wallpaper may not show on this desktop (%1): %2</source>
        <translation>Le nouveau fond d’écran pourrait ne pas s’afficher sur ce bureau (%1) : %2</translation>
    </message>
    <message>
        <source>it did not say.</source>
        <translation>il ne l’a pas dit.</translation>
    </message>
    <message>
        <source>The wallpaper could not be set on this desktop (%1): %2 The README&apos;s section &quot;Other desktops&quot; says what to run instead.</source>
        <translation>Le fond d’écran n’a pas pu être défini sur ce bureau (%1) : %2 La section « Other desktops » du README indique quoi lancer à la place.</translation>
    </message>
    <message>
        <source>no way of setting it worked.</source>
        <translation>aucune façon de le définir n’a fonctionné.</translation>
    </message>
</context>
</TS>
