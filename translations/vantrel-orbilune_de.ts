<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BackgroundInstance</name>
    <message>
        <source>renders are disabled (Disabled=1); the settings are read again every %1 minute</source>
        <translation>Zeichnen ist ausgeschaltet (Disabled=1); die Einstellungen werden im Abstand von %1 Minute neu gelesen</translation>
    </message>
    <message>
        <source>renders are disabled (Disabled=1); the settings are read again every %1 minutes</source>
        <translation>Zeichnen ist ausgeschaltet (Disabled=1); die Einstellungen werden alle %1 Minuten neu gelesen</translation>
    </message>
    <message>
        <source>No picture can be made: %1. It is tried again every %2 minute.</source>
        <translation>Es kann kein Bild entstehen: %1. Im Abstand von %2 Minute wird es erneut versucht.</translation>
    </message>
    <message>
        <source>No picture can be made: %1. It is tried again every %2 minutes.</source>
        <translation>Es kann kein Bild entstehen: %1. Alle %2 Minuten wird es erneut versucht.</translation>
    </message>
    <message>
        <source>updating %1 every %2 minute</source>
        <translation>aktualisiere %1 im Abstand von %2 Minute</translation>
    </message>
    <message>
        <source>updating %1 every %2 minutes</source>
        <translation>aktualisiere %1 alle %2 Minuten</translation>
    </message>
    <message>
        <source> (no display: the wallpaper is not set)</source>
        <translation> (kein Bildschirm: das Hintergrundbild wird nicht gesetzt)</translation>
    </message>
    <message>
        <source>closing once the render in progress ends</source>
        <translation>beende, sobald das laufende Zeichnen fertig ist</translation>
    </message>
    <message>
        <source>the settings changed (%1)</source>
        <translation>die Einstellungen haben sich geändert (%1)</translation>
    </message>
</context>
<context>
    <name>BrowseForFile</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff);;All Files (*)</source>
        <translation>Bilder (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;All Files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>JPEG Files (*.jpg);;All Files (*)</source>
        <translation>JPEG-Dateien (*.jpg);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Vantrel Orbilune Version %1</source>
        <translation>Vantrel Orbilune Version %1</translation>
    </message>
    <message>
        <source>Help pages</source>
        <translation>Hilfeseiten</translation>
    </message>
</context>
<context>
    <name>CEntryReport</name>
    <message>
        <source>These entries cannot be stored; please correct them:</source>
        <translation>Diese Eingaben lassen sich nicht speichern; bitte berichtigen Sie sie:</translation>
    </message>
    <message>
        <source>These values were brought into range; the fields now show what will be kept:</source>
        <translation>Diese Werte wurden in ihren Bereich gebracht; die Felder zeigen jetzt, was gespeichert wird:</translation>
    </message>
    <message>
        <source>These files cannot be read, and what they hold will be missing from the picture:</source>
        <translation>Diese Dateien lassen sich nicht lesen, ihr Inhalt wird im Bild fehlen:</translation>
    </message>
    <message>
        <source>%1: “%2” is not a number.</source>
        <translation>%1: „%2“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>%1: %2 is less than %3, so %3 is kept.</source>
        <translation>%1: %2 ist kleiner als %3, daher bleibt %3.</translation>
    </message>
    <message>
        <source>%1: %2 is more than %3, so %3 is kept.</source>
        <translation>%1: %2 ist größer als %3, daher bleibt %3.</translation>
    </message>
    <message>
        <source>%1: “%2” is not a whole number.</source>
        <translation>%1: „%2“ ist keine ganze Zahl.</translation>
    </message>
</context>
<context>
    <name>CImagePreviewFrame</name>
    <message>
        <source>%1 could not be decoded.</source>
        <translation>%1 ließ sich nicht entschlüsseln.</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
</context>
<context>
    <name>COptAdvancedDialog</name>
    <message>
        <source>Location name</source>
        <translation>Name des Standorts</translation>
    </message>
    <message>
        <source>The name written beside your position on the map</source>
        <translation>Der Name, der auf der Karte neben Ihrem Standort steht</translation>
    </message>
    <message>
        <source>Your latitude</source>
        <translation>Ihre Breite</translation>
    </message>
    <message>
        <source>Your longitude</source>
        <translation>Ihre Länge</translation>
    </message>
    <message>
        <source>Degrees north (negative: south); leave both empty to have it found</source>
        <translation>Grad Nord (negativ: Süd); beide leer lassen, um ihn ermitteln zu lassen</translation>
    </message>
    <message>
        <source>Degrees east (negative: west); leave both empty to have it found</source>
        <translation>Grad Ost (negativ: West); beide leer lassen, um ihn ermitteln zu lassen</translation>
    </message>
    <message>
        <source>How wide the twilight band between day and night is, in degrees</source>
        <translation>Wie breit der Dämmerungsstreifen zwischen Tag und Nacht ist, in Grad</translation>
    </message>
    <message>
        <source>How much of the day image shows through the night image, in percent</source>
        <translation>Wie viel vom Tagbild durch das Nachtbild scheint, in Prozent</translation>
    </message>
    <message>
        <source>Keeps the picture as a JPEG file in your backgrounds folder instead of the program folder</source>
        <translation>Legt das Bild als JPEG-Datei in Ihrem Hintergrundbilder-Ordner statt im Programmordner ab</translation>
    </message>
    <message>
        <source>Location service</source>
        <translation>Standortdienst</translation>
    </message>
    <message>
        <source>Update the location database at %1</source>
        <translation>Standortdatenbank bei %1 aktualisieren</translation>
    </message>
    <message>
        <source>Sunset/sunrise duration</source>
        <translation>Dauer der Dämmerung</translation>
    </message>
    <message>
        <source>Maximum night image transparency</source>
        <translation>Höchste Transparenz des Nachtbilds</translation>
    </message>
    <message>
        <source>%1: “%2” is not a number of degrees; leave both fields empty to have the position found.</source>
        <translation>%1: „%2“ ist keine Gradzahl; lassen Sie beide Felder leer, um den Standort ermitteln zu lassen.</translation>
    </message>
    <message>
        <source>%1: %2 is not between %3 and %4 degrees.</source>
        <translation>%1: %2 liegt nicht zwischen %3 und %4 Grad.</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all settings to their defaults?</source>
        <translation>Wollen Sie wirklich alle Einstellungen auf ihre Vorgaben zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>COptGeneralDialog</name>
    <message>
        <source>The primary monitor&apos;s picture on each</source>
        <translation>Auf jedem das Bild des Hauptbildschirms</translation>
    </message>
    <message>
        <source>Each monitor its own Earth</source>
        <translation>Jeder Bildschirm seine eigene Erde</translation>
    </message>
    <message>
        <source>One Earth across all monitors</source>
        <translation>Eine Erde über alle Bildschirme</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <source>Desktop Wallpaper</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Screen Saver (and the wallpaper)</source>
        <translation>Bildschirmschoner (und Hintergrundbild)</translation>
    </message>
    <message>
        <source>Desktop Wallpaper and Screen Saver</source>
        <translation>Hintergrundbild und Bildschirmschoner</translation>
    </message>
    <message>
        <source>Update Frequency</source>
        <translation>Aktualisierung alle</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Rotate image: “%1” is not a time of day (hh:mm).</source>
        <translation>Drehen nach: „%1“ ist keine Uhrzeit (hh:mm).</translation>
    </message>
    <message>
        <source>Rotate image: %1 is later than 24:00, so 24:00 is kept.</source>
        <translation>Drehen nach: %1 liegt nach 24:00, daher bleibt 24:00.</translation>
    </message>
    <message>
        <source>Every mode but Disabled keeps the desktop wallpaper current; the screen saver modes also set up the Vantrel Orbilune screen saver.</source>
        <translation>Jeder Modus außer „Ausgeschaltet“ hält das Hintergrundbild aktuell; die Bildschirmschoner-Modi richten zudem den Vantrel-Orbilune-Bildschirmschoner ein.</translation>
    </message>
    <message>
        <source>On: the whole world on every monitor, stretched or squeezed to its shape. Off: the map keeps its proportions and is cut at the edges.</source>
        <translation>Ein: die ganze Welt auf jedem Bildschirm, auf seine Form gedehnt oder gestaucht. Aus: die Karte behält ihre Proportionen und wird an den Rändern beschnitten.</translation>
    </message>
    <message>
        <source>Time at the center of the screen</source>
        <translation>Uhrzeit in der Bildmitte</translation>
    </message>
    <message>
        <source>Longitude at the center of the screen</source>
        <translation>Länge in der Bildmitte</translation>
    </message>
    <message>
        <source>Pick the longitude on a map</source>
        <translation>Länge auf einer Karte wählen</translation>
    </message>
    <message>
        <source>Minutes between two pictures, from 1 to 1440</source>
        <translation>Minuten zwischen zwei Bildern, von 1 bis 1440</translation>
    </message>
    <message>
        <source>The time of day shown in the middle of the screen, as hh:mm</source>
        <translation>Die in der Bildmitte gezeigte Uhrzeit, als hh:mm</translation>
    </message>
    <message>
        <source>The longitude kept in the middle of the screen, -180 to 180 degrees</source>
        <translation>Die in der Bildmitte gehaltene Länge, −180 bis 180 Grad</translation>
    </message>
    <message>
        <source>One picture at the primary monitor&apos;s size, stretched over every monitor.</source>
        <translation>Ein Bild in der Größe des Hauptbildschirms, über jeden Bildschirm gedehnt.</translation>
    </message>
    <message>
        <source>One picture spans all monitors, the whole map fitted to the desktop&apos;s shape; each monitor shows its part.</source>
        <translation>Ein Bild über alle Bildschirme, die ganze Karte an die Form des Desktops angepasst; jeder Bildschirm zeigt seinen Teil.</translation>
    </message>
    <message>
        <source>One picture spans all monitors, the map in its own proportions and cut at the edges; each monitor shows its part.</source>
        <translation>Ein Bild über alle Bildschirme, die Karte in ihren eigenen Proportionen und an den Rändern beschnitten; jeder Bildschirm zeigt seinen Teil.</translation>
    </message>
    <message>
        <source>Each monitor gets a picture made at its own size, the whole map fitted to that monitor&apos;s shape.</source>
        <translation>Jeder Bildschirm bekommt ein Bild in seiner eigenen Größe, die ganze Karte an seine Form angepasst.</translation>
    </message>
    <message>
        <source>Each monitor gets a picture made at its own size, the map in its own proportions and cut at the edges.</source>
        <translation>Jeder Bildschirm bekommt ein Bild in seiner eigenen Größe, die Karte in ihren eigenen Proportionen und an den Rändern beschnitten.</translation>
    </message>
</context>
<context>
    <name>COptImagesDialog</name>
    <message>
        <source>Choose the day image</source>
        <translation>Tagbild wählen</translation>
    </message>
    <message>
        <source>Choose the night image</source>
        <translation>Nachtbild wählen</translation>
    </message>
    <message>
        <source>Day image</source>
        <translation>Tagbild</translation>
    </message>
    <message>
        <source>Night image</source>
        <translation>Nachtbild</translation>
    </message>
    <message>
        <source>Blends the twelve monthly day images for today&apos;s date instead of showing one day image</source>
        <translation>Mischt die zwölf Monatsbilder passend zum heutigen Datum, statt ein einzelnes Tagbild zu zeigen</translation>
    </message>
    <message>
        <source>Images help page</source>
        <translation>Hilfeseite zu Bildern</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>COptLayersDialog</name>
    <message>
        <source>Locations file</source>
        <translation>Ortsdatei</translation>
    </message>
    <message>
        <source>Choose the locations file</source>
        <translation>Ortsdatei wählen</translation>
    </message>
    <message>
        <source>Locations font</source>
        <translation>Schrift der Orte</translation>
    </message>
    <message>
        <source>Locations color</source>
        <translation>Farbe der Orte</translation>
    </message>
    <message>
        <source>Borders image</source>
        <translation>Bild der Grenzen</translation>
    </message>
    <message>
        <source>Choose the borders image</source>
        <translation>Bild der Grenzen wählen</translation>
    </message>
    <message>
        <source>Borders color</source>
        <translation>Farbe der Grenzen</translation>
    </message>
    <message>
        <source>Time zones image</source>
        <translation>Bild der Zeitzonen</translation>
    </message>
    <message>
        <source>Choose the time zones image</source>
        <translation>Bild der Zeitzonen wählen</translation>
    </message>
    <message>
        <source>Time zones font</source>
        <translation>Schrift der Zeitzonen</translation>
    </message>
    <message>
        <source>Time zones color</source>
        <translation>Farbe der Zeitzonen</translation>
    </message>
    <message>
        <source>Clouds color</source>
        <translation>Farbe der Wolken</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>fett</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>kursiv</translation>
    </message>
    <message>
        <source>%1: %2, %3 points%4</source>
        <translation>%1: %2, %3 Punkte%4</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Moonlight percentage</source>
        <translation>Stärke des Mondlichts</translation>
    </message>
    <message>
        <source>How strongly the Moon lights the night side</source>
        <translation>Wie stark der Mond die Nachtseite beleuchtet</translation>
    </message>
</context>
<context>
    <name>CPickLatDialog</name>
    <message>
        <source>World map</source>
        <translation>Weltkarte</translation>
    </message>
    <message>
        <source>Left and Right move the line by one degree, Page Up and Page Down by 15 degrees; Enter picks</source>
        <translation>Links und Rechts verschieben die Linie um ein Grad, Bild auf und Bild ab um 15 Grad; Eingabe wählt</translation>
    </message>
    <message>
        <source>Longitude %1</source>
        <translation>Länge %1</translation>
    </message>
</context>
<context>
    <name>CSaveWorldImage</name>
    <message>
        <source>Choose the file to save</source>
        <translation>Zieldatei wählen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Minutes between two pictures of a series</source>
        <translation>Minuten zwischen zwei Bildern einer Reihe</translation>
    </message>
    <message>
        <source>One picture is saved as this file; a series as 00000001.jpg, 00000002.jpg, ... in its folder</source>
        <translation>Ein Bild wird unter diesem Namen gespeichert, eine Reihe als 00000001.jpg, 00000002.jpg, ... in seinem Ordner</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Number of images must be at least 1.</source>
        <translation>Die Zahl der Bilder muss mindestens 1 sein.</translation>
    </message>
    <message>
        <source>Step size must be at least 1 minute.</source>
        <translation>Der Schritt muss mindestens 1 Minute sein.</translation>
    </message>
    <message>
        <source>Height must be at least 1 pixel.</source>
        <translation>Die Höhe muss mindestens 1 Pixel sein.</translation>
    </message>
    <message>
        <source>Width must be at least 1 pixel.</source>
        <translation>Die Breite muss mindestens 1 Pixel sein.</translation>
    </message>
    <message>
        <source>Save path missing or invalid.</source>
        <translation>Der Speicherpfad fehlt oder ist ungültig.</translation>
    </message>
    <message>
        <source>Please correct the following errors:</source>
        <translation>Bitte berichtigen Sie Folgendes:</translation>
    </message>
    <message>
        <source>Pictures can only show moments between %1 (UTC), and the last image of this series would be later.
Choose fewer images, a shorter step or an earlier date.</source>
        <translation>Bilder können nur Zeitpunkte zwischen %1 (UTC) zeigen, und das letzte Bild dieser Reihe läge später.
Wählen Sie weniger Bilder, einen kürzeren Schritt oder ein früheres Datum.</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
    <message>
        <source>The image was not saved.</source>
        <translation>Das Bild wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>No image was saved.</source>
        <translation>Es wurde kein Bild gespeichert.</translation>
    </message>
    <message>
        <source>%1 of %2 images were saved in %3.</source>
        <translation>%1 von %2 Bildern wurden in %3 gespeichert.</translation>
    </message>
    <message>
        <source>Saving stopped: %1 of %2 images were saved in
%3</source>
        <translation>Speichern angehalten: %1 von %2 Bildern wurden gespeichert in
%3</translation>
    </message>
    <message>
        <source>Save Complete.

</source>
        <translation>Speichern abgeschlossen.

</translation>
    </message>
    <message>
        <source>The image was saved as %1.</source>
        <translation>Das Bild wurde als %1 gespeichert.</translation>
    </message>
    <message>
        <source>%1 images were saved in %2.</source>
        <translation>%1 Bilder wurden in %2 gespeichert.</translation>
    </message>
</context>
<context>
    <name>CVantrelOrbiluneDlg</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>The help page of this page (F1). About Vantrel Orbilune: Shift+F1 or the right-click menu.</source>
        <translation>Die Hilfeseite zu dieser Seite (F1). Über Vantrel Orbilune: Umschalt+F1 oder das Kontextmenü.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Draw the wallpaper all the same?</source>
        <translation>Das Hintergrundbild trotzdem zeichnen?</translation>
    </message>
    <message>
        <source>Save the settings all the same?</source>
        <translation>Die Einstellungen trotzdem speichern?</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Die Einstellungen ließen sich nicht speichern: %1</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>Die Einstellungen ließen sich nicht in %1 speichern: %2</translation>
    </message>
    <message>
        <source>&amp;About Vantrel Orbilune...</source>
        <translation>Über Vantrel Orbilune &amp;...</translation>
    </message>
    <message>
        <source>OK keeps the wallpaper current.</source>
        <translation>OK hält das Hintergrundbild aktuell.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>CWallpaperPreview</name>
    <message>
        <source>Day image</source>
        <translation>Tagbild</translation>
    </message>
    <message>
        <source>Night image</source>
        <translation>Nachtbild</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Without the clouds: they are fetched at the next update.</source>
        <translation>Ohne die Wolken: Sie werden bei der nächsten Aktualisierung geholt.</translation>
    </message>
    <message>
        <source>Without what could not be read (the pages mark it).</source>
        <translation>Ohne das, was nicht gelesen werden konnte (die Seiten markieren es).</translation>
    </message>
    <message>
        <source>The picture could not be drawn: %1</source>
        <translation>Das Bild konnte nicht gezeichnet werden: %1</translation>
    </message>
    <message>
        <source>Wallpaper preview</source>
        <translation>Vorschau des Hintergrundbilds</translation>
    </message>
    <message>
        <source>The wallpaper as these settings draw it at this moment, for the primary monitor. It follows every change at once; nothing is saved before OK.</source>
        <translation>Das Hintergrundbild, wie diese Einstellungen es in diesem Augenblick für den Hauptbildschirm zeichnen. Es folgt jeder Änderung sofort; gespeichert wird erst mit OK.</translation>
    </message>
    <message>
        <source>No picture at %1.</source>
        <translation>Kein Bild um %1.</translation>
    </message>
    <message>
        <source>At %1, with the settings as edited.</source>
        <translation>Um %1, mit den Einstellungen wie bearbeitet.</translation>
    </message>
    <message>
        <source>Drawing…</source>
        <translation>Wird gezeichnet …</translation>
    </message>
    <message>
        <source>Without your position: it is asked for at the next update.</source>
        <translation>Ohne Ihren Standort: Er wird bei der nächsten Aktualisierung erfragt.</translation>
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
        <translation>Über Vantrel Orbilune</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source> Advanced Settings </source>
        <translation> Erweiterte Einstellungen </translation>
    </message>
    <message>
        <source>&amp;Skip the first update: at login, and this window&apos;s first Update Now or OK</source>
        <translation>Erste Aktualisierung ü&amp;berspringen (Anmeldung und erstes OK hier)</translation>
    </message>
    <message>
        <source>Sunset/sunrise duration:</source>
        <translation>Dauer der Dämmerung:</translation>
    </message>
    <message>
        <source>Maximum night image transparency:</source>
        <translation>Höchste Transparenz des Nachtbilds:</translation>
    </message>
    <message>
        <source>(0-100)</source>
        <translation>(0–100)</translation>
    </message>
    <message>
        <source> Geo-location </source>
        <translation> Standort </translation>
    </message>
    <message>
        <source>&amp;Plot current location (click link to update database):</source>
        <translation>Eigenen Standort &amp;einzeichnen (Link: Datenbank):</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>(Degrees; empty: find it)</source>
        <translation>(Grad; leer: ermitteln)</translation>
    </message>
    <message>
        <source> Reset Settings </source>
        <translation> Zurücksetzen </translation>
    </message>
    <message>
        <source>&amp;Reset Settings</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source> Save Images </source>
        <translation> Bilder speichern </translation>
    </message>
    <message>
        <source>Sa&amp;ve Images</source>
        <translation>Bilder spei&amp;chern</translation>
    </message>
    <message>
        <source> Diagnostics </source>
        <translation> Diagnose </translation>
    </message>
    <message>
        <source>&amp;Enable Diagnostic Logging</source>
        <translation>&amp;Diagnoseprotokoll schreiben</translation>
    </message>
    <message>
        <source>&amp;Alternative Screen Update</source>
        <translation>&amp;Alternative Bildschirmaktualisierung</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source> Update Behavior </source>
        <translation> Aktualisierung </translation>
    </message>
    <message>
        <source>Orbilune Mode:</source>
        <translation>Orbilune-Modus:</translation>
    </message>
    <message>
        <source>Update Frequency:</source>
        <translation>Aktualisierung alle:</translation>
    </message>
    <message>
        <source>(minutes)</source>
        <translation>(Minuten)</translation>
    </message>
    <message>
        <source> General Appearance </source>
        <translation> Darstellung </translation>
    </message>
    <message>
        <source>&amp;Display combined day and night image (calculate terminator)</source>
        <translation>Tag- und Nachtbild &amp;verbinden (Tag-Nacht-Grenze berechnen)</translation>
    </message>
    <message>
        <source>&amp;Fit the whole map to each monitor&apos;s shape (stretched or squeezed)</source>
        <translation>Ganze Karte an die Form jedes &amp;Bildschirms anpassen (gedehnt oder gestaucht)</translation>
    </message>
    <message>
        <source> Rotation </source>
        <translation> Drehung </translation>
    </message>
    <message>
        <source>&amp;Rotate image:</source>
        <translation>&amp;Drehen nach:</translation>
    </message>
    <message>
        <source>(hh:mm, time at center of screen)</source>
        <translation>(hh:mm, Uhrzeit in der Bildmitte)</translation>
    </message>
    <message>
        <source>Fix &amp;location:</source>
        <translation>Fester &amp;Ort:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>(longitude at center of screen)</source>
        <translation>(Länge in der Bildmitte)</translation>
    </message>
    <message>
        <source> Several Monitors </source>
        <translation> Mehrere Bildschirme </translation>
    </message>
    <message>
        <source>&amp;Monitors:</source>
        <translation>Bild&amp;schirme:</translation>
    </message>
    <message>
        <source>Find more pictures:</source>
        <translation>Weitere Bilder:</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source> Day Image </source>
        <translation> Tagbild </translation>
    </message>
    <message>
        <source>&amp;Automatic Blue Marble 2 (Monthly Images)</source>
        <translation>&amp;Automatisch Blue Marble 2 (Monatsbilder)</translation>
    </message>
    <message>
        <source> Night Image </source>
        <translation> Nachtbild </translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source> Locations </source>
        <translation> Orte </translation>
    </message>
    <message>
        <source>Draw &amp;Locations Layer:</source>
        <translation>&amp;Orte zeichnen:</translation>
    </message>
    <message>
        <source>&amp;Font ...</source>
        <translation>&amp;Schrift ...</translation>
    </message>
    <message>
        <source>&amp;Color ...</source>
        <translation>&amp;Farbe ...</translation>
    </message>
    <message>
        <source> Borders </source>
        <translation> Grenzen </translation>
    </message>
    <message>
        <source>Draw &amp;Borders Layer:</source>
        <translation>&amp;Grenzen zeichnen:</translation>
    </message>
    <message>
        <source>C&amp;olor ...</source>
        <translation>F&amp;arbe ...</translation>
    </message>
    <message>
        <source> Time Zones </source>
        <translation> Zeitzonen </translation>
    </message>
    <message>
        <source>Draw &amp;Time Zones Layer:</source>
        <translation>&amp;Zeitzonen zeichnen:</translation>
    </message>
    <message>
        <source>Fo&amp;nt ...</source>
        <translation>Sc&amp;hrift ...</translation>
    </message>
    <message>
        <source>Colo&amp;r ...</source>
        <translation>Fa&amp;rbe ...</translation>
    </message>
    <message>
        <source> Clouds </source>
        <translation> Wolken </translation>
    </message>
    <message>
        <source>Draw Clouds La&amp;yer:</source>
        <translation>W&amp;olken zeichnen:</translation>
    </message>
    <message>
        <source>Color &amp;...</source>
        <translation>Far&amp;be ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vantrel Orbilune - Pick Longitude</source>
        <translation>Vantrel Orbilune – Länge wählen</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Images:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Step (mins):</source>
        <translation>Schritt (Min.):</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Vantrel Orbilune - Save World Image</source>
        <translation>Vantrel Orbilune – Weltbild speichern</translation>
    </message>
    <message>
        <source>&amp;Update Now</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Vantrel Orbilune Settings</source>
        <translation>Vantrel Orbilune – Einstellungen</translation>
    </message>
    <message>
        <source>(degrees, e.g. 6.00)</source>
        <translation>(Grad, z. B. 6,00)</translation>
    </message>
    <message>
        <source> Sun, Moon and Aurora </source>
        <translation> Sonne, Mond und Polarlicht </translation>
    </message>
    <message>
        <source>&amp;Moon</source>
        <translation>&amp;Mond</translation>
    </message>
    <message>
        <source>&amp;Sun&apos;s point</source>
        <translation>S&amp;onnenpunkt</translation>
    </message>
    <message>
        <source>&amp;Aurora</source>
        <translation>&amp;Polarlicht</translation>
    </message>
    <message>
        <source>Moonl&amp;ight:</source>
        <translation>Mondl&amp;icht:</translation>
    </message>
    <message>
        <source>Run Vantrel Orbilune Settings to configure your desktop wallpaper. This screensaver will display the current image from Vantrel Orbilune.</source>
        <translation>Richten Sie Ihr Hintergrundbild in den Vantrel-Orbilune-Einstellungen ein. Dieser Bildschirmschoner zeigt das aktuelle Bild von Vantrel Orbilune.</translation>
    </message>
    <message>
        <source>Vantrel Orbilune Screensaver</source>
        <translation>Vantrel Orbilune – Bildschirmschoner</translation>
    </message>
</context>
<context>
    <name>FileProblem</name>
    <message>
        <source>No file is chosen.</source>
        <translation>Es ist keine Datei gewählt.</translation>
    </message>
    <message>
        <source>There is no file %1.</source>
        <translation>Es gibt keine Datei %1.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>%1 is not a picture that can be read.</source>
        <translation>%1 ist kein lesbares Bild.</translation>
    </message>
</context>
<context>
    <name>LockScreenInstall</name>
    <message>
        <source>the lock screen (%1) keeps its picture: %2</source>
        <translation>der Sperrbildschirm (%1) behält sein Bild: %2</translation>
    </message>
</context>
<context>
    <name>ScreenSaver</name>
    <message>
        <source>there is no X window 0x%1 to draw in</source>
        <translation>es gibt kein X-Fenster 0x%1, in das gezeichnet werden kann</translation>
    </message>
    <message>
        <source>cannot draw in X window 0x%1</source>
        <translation>in das X-Fenster 0x%1 kann nicht gezeichnet werden</translation>
    </message>
</context>
<context>
    <name>SessionScreens</name>
    <message>
        <source>no desktop that runs tells it</source>
        <translation>keine laufende Arbeitsumgebung nennt sie</translation>
    </message>
    <message>
        <source>the monitors&apos; size is not known (%1); the picture is drawn at %2 x %3, the size of Qt&apos;s offscreen screen</source>
        <translation>die Größe der Bildschirme ist unbekannt (%1); das Bild wird in %2 x %3 gezeichnet, der Größe von Qts Offscreen-Bildschirm</translation>
    </message>
</context>
<context>
    <name>WallpaperReport</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1: set through %2</source>
        <translation>%1: gesetzt über %2</translation>
    </message>
    <message>
        <source>%1: set through %2 on %3</source>
        <translation>%1: gesetzt über %2 auf %3</translation>
    </message>
    <message>
        <source>, showing %1</source>
        <translation>, zeigt %1</translation>
    </message>
    <message>
        <source> (a new name at each render)</source>
        <translation> (bei jedem Zeichnen ein neuer Name)</translation>
    </message>
    <message>
        <source>The new wallpaper may not show on this desktop (%1): %2</source>
        <translation>Das neue Hintergrundbild erscheint auf dieser Arbeitsumgebung (%1) vielleicht nicht: %2</translation>
    </message>
    <message>
        <source>it did not say.</source>
        <translation>sie hat es nicht gesagt.</translation>
    </message>
    <message>
        <source>The wallpaper could not be set on this desktop (%1): %2 The README&apos;s section &quot;Other desktops&quot; says what to run instead.</source>
        <translation>Das Hintergrundbild ließ sich auf dieser Arbeitsumgebung (%1) nicht setzen: %2 Der Abschnitt „Other desktops“ der README sagt, was stattdessen aufzurufen ist.</translation>
    </message>
    <message>
        <source>no way of setting it worked.</source>
        <translation>kein Weg, es zu setzen, hat funktioniert.</translation>
    </message>
</context>
</TS>
