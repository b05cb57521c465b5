<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>UiText</name>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>%1 is open in another Roomvale. Overwrite it?</source>
        <translation>%1 ist in einem anderen Roomvale geöffnet. Überschreiben?</translation>
    </message>
    <message>
        <source>Roomvale Layout (*.dat)</source>
        <translation>Roomvale-Layout (*.dat)</translation>
    </message>
    <message>
        <source>Roomvale Layout Files (*.dat)</source>
        <translation>Roomvale-Layoutdateien (*.dat)</translation>
    </message>
</context>
<context>
    <name>common::CompactInputBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>common::UiText</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open Existing Layout</source>
        <translation>Vorhandenes Layout öffnen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Create New Layout</source>
        <translation>Neues Layout anlegen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Layout As Current File Name (No Confirmation)</source>
        <translation>Layout unter dem aktuellen Dateinamen speichern (ohne Rückfrage)</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save Layout As</source>
        <translation>Layout speichern unter</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Add Content of Existing File to Current Layout</source>
        <translation>Inhalt einer vorhandenen Datei zum aktuellen Layout hinzufügen</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Show Library Selections</source>
        <translation>Bibliotheksauswahl anzeigen</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Show Layout Content</source>
        <translation>Layoutinhalt anzeigen</translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Dipslay Ruler in Layout</source>
        <translation>Lineal im Layout anzeigen</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Show Grid Marks</source>
        <translation>Rasterpunkte anzeigen</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Einrasten</translation>
    </message>
    <message>
        <source>Set Coordinates to Grid Values</source>
        <translation>Koordinaten am Raster einrasten</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Beschr.</translation>
    </message>
    <message>
        <source>Display Item Description in Layout</source>
        <translation>Elementbeschreibung im Layout anzeigen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Display Item Images in Layout</source>
        <translation>Elementbilder im Layout anzeigen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Open Online Help</source>
        <translation>Online-Hilfe öffnen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear Drawing</source>
        <translation>Zeichnung leeren</translation>
    </message>
    <message>
        <source>Truncate</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Remove Higher Items in Undo Stack </source>
        <translation>Höhere Elemente im Rückgängig-Stapel entfernen </translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy Selected Items, Then Remove From Layout</source>
        <translation>Ausgewählte Elemente kopieren, dann aus dem Layout entfernen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Selected Items to Internal Clipboard</source>
        <translation>Ausgewählte Elemente in die interne Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste Items from Internal Clipboard</source>
        <translation>Elemente aus der internen Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Selected Drawing Items</source>
        <translation>Ausgewählte Zeichenelemente löschen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Cycle Through Zoom Values</source>
        <translation>Zoomstufen der Reihe nach durchlaufen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Create Duplicate of Selected Items</source>
        <translation>Duplikat der ausgewählten Elemente anlegen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove Last Added Item</source>
        <translation>Zuletzt hinzugefügtes Element entfernen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Zurückholen</translation>
    </message>
    <message>
        <source>Restore Last Removed Item</source>
        <translation>Zuletzt entferntes Element wiederherstellen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Select Items in Drawing</source>
        <translation>Elemente in der Zeichnung auswählen</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Draw Box in Drawing</source>
        <translation>Rechteck in die Zeichnung zeichnen</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Draw Circle/Ellipse in Drawing</source>
        <translation>Kreis/Ellipse in die Zeichnung zeichnen</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Draw Line in Drawing</source>
        <translation>Linie in die Zeichnung zeichnen</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Copy Visible Drawing Image to Clipboard</source>
        <translation>Sichtbares Zeichnungsbild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Drawing</source>
        <translation>Zeichnung drucken</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Display Layout in 3D Format</source>
        <translation>Layout in 3D anzeigen</translation>
    </message>
    <message>
        <source>Ask Confirmation</source>
        <translation>Rückfragen stellen</translation>
    </message>
    <message>
        <source>Save Session</source>
        <translation>Sitzung speichern</translation>
    </message>
    <message>
        <source>Landscape Printing</source>
        <translation>Querformat drucken</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>Rasterlinien</translation>
    </message>
    <message>
        <source>Snap To Grid</source>
        <translation>Am Raster einrasten</translation>
    </message>
    <message>
        <source>Snap Half Grid</source>
        <translation>Am halben Raster einrasten</translation>
    </message>
    <message>
        <source>Rounded Boxes</source>
        <translation>Abgerundete Rechtecke</translation>
    </message>
    <message>
        <source>Auto Select Mode After Draw</source>
        <translation>Nach dem Zeichnen automatisch Auswahlmodus</translation>
    </message>
    <message>
        <source>Show Ruler</source>
        <translation>Lineal anzeigen</translation>
    </message>
    <message>
        <source>Minimal Ruler</source>
        <translation>Minimales Lineal</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>ForeGround Color</source>
        <translation>Vordergrundfarbe</translation>
    </message>
    <message>
        <source>Ruler Color</source>
        <translation>Linealfarbe</translation>
    </message>
    <message>
        <source>Grid Color</source>
        <translation>Rasterfarbe</translation>
    </message>
    <message>
        <source>Set Colors to Default</source>
        <translation>Standardfarben wiederherstellen</translation>
    </message>
    <message>
        <source>Edit Library File</source>
        <translation>Bibliotheksdatei bearbeiten</translation>
    </message>
    <message>
        <source>Re-Load Library File</source>
        <translation>Bibliotheksdatei neu laden</translation>
    </message>
    <message>
        <source>Open Library Image Folder</source>
        <translation>Bilderordner der Bibliothek öffnen</translation>
    </message>
    <message>
        <source>Open Layout Folder</source>
        <translation>Layoutordner öffnen</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>20 %</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300 %</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>1:20</source>
        <translation>1:20</translation>
    </message>
    <message>
        <source>1:25</source>
        <translation>1:25</translation>
    </message>
    <message>
        <source>1:50</source>
        <translation>1:50</translation>
    </message>
    <message>
        <source>1:100</source>
        <translation>1:100</translation>
    </message>
    <message>
        <source>1/4&quot; = 1&apos;</source>
        <translation>1/4&quot; = 1&apos;</translation>
    </message>
    <message>
        <source>1/8&quot; = 1&apos;</source>
        <translation>1/8&quot; = 1&apos;</translation>
    </message>
    <message>
        <source>Local Help</source>
        <translation>Lokale Hilfe</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>Online-Aktualisierung</translation>
    </message>
    <message>
        <source>Enter Select Mode</source>
        <translation>Auswahlmodus einschalten</translation>
    </message>
    <message>
        <source>Delete Selected Items</source>
        <translation>Ausgewählte Elemente löschen</translation>
    </message>
    <message>
        <source>Align Selected Items To Grid</source>
        <translation>Ausgewählte Elemente am Raster ausrichten</translation>
    </message>
    <message>
        <source>Left Align Selected Items</source>
        <translation>Ausgewählte Elemente links ausrichten</translation>
    </message>
    <message>
        <source>Top Align Selected Items</source>
        <translation>Ausgewählte Elemente oben ausrichten</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>UnSelect All</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Group Selected Items</source>
        <translation>Ausgewählte Elemente gruppieren</translation>
    </message>
    <message>
        <source>UnGroup Selected Items</source>
        <translation>Gruppierung der ausgewählten Elemente aufheben</translation>
    </message>
    <message>
        <source>Duplicate Selected Items</source>
        <translation>Ausgewählte Elemente duplizieren</translation>
    </message>
    <message>
        <source>Save Selected Items As</source>
        <translation>Ausgewählte Elemente speichern unter</translation>
    </message>
    <message>
        <source>Replace Descriptions of Selected Items</source>
        <translation>Beschreibungen der ausgewählten Elemente ersetzen</translation>
    </message>
    <message>
        <source>Set BG Color of Selected Items</source>
        <translation>Hintergrundfarbe der ausgewählten Elemente festlegen</translation>
    </message>
    <message>
        <source>Serialize Selected Items</source>
        <translation>Ausgewählte Elemente durchnummerieren</translation>
    </message>
    <message>
        <source>Reset Angle of Selected Items</source>
        <translation>Winkel der ausgewählten Elemente zurücksetzen</translation>
    </message>
    <message>
        <source>Bring Selected Item To Front</source>
        <translation>Ausgewähltes Element in den Vordergrund</translation>
    </message>
    <message>
        <source>Send Selected Item to Back</source>
        <translation>Ausgewähltes Element in den Hintergrund</translation>
    </message>
    <message>
        <source>Show Item Properties</source>
        <translation>Elementeigenschaften anzeigen</translation>
    </message>
    <message>
        <source>Delete Highlighted Item</source>
        <translation>Markiertes Element löschen</translation>
    </message>
    <message>
        <source>Delete Selected (Checked) Items</source>
        <translation>Ausgewählte (angehakte) Elemente löschen</translation>
    </message>
    <message>
        <source>Copy List</source>
        <translation>Liste kopieren</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>Display Summary</source>
        <translation>Zusammenfassung anzeigen</translation>
    </message>
    <message>
        <source>Copy Summary</source>
        <translation>Zusammenfassung kopieren</translation>
    </message>
    <message>
        <source>Print Summary</source>
        <translation>Zusammenfassung drucken</translation>
    </message>
    <message>
        <source>Show Selected Item Properties</source>
        <translation>Eigenschaften des ausgewählten Elements anzeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Open Layout</source>
        <translation>Layout öffnen</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save Selected Items As...</source>
        <translation>Ausgewählte Elemente speichern unter...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Import Layout</source>
        <translation>Layout importieren</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <source>Print Scale</source>
        <translation>Druckmaßstab</translation>
    </message>
    <message>
        <source>Export as PDF...</source>
        <translation>Als PDF exportieren...</translation>
    </message>
    <message>
        <source>Export as SVG...</source>
        <translation>Als SVG exportieren...</translation>
    </message>
    <message>
        <source>Copy Visible Drawing Image</source>
        <translation>Sichtbares Zeichnungsbild kopieren</translation>
    </message>
    <message>
        <source>Display Layout in 3D</source>
        <translation>Layout in 3D anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Remove Higher Items in Undo Stack</source>
        <translation>Höhere Elemente im Rückgängig-Stapel entfernen</translation>
    </message>
    <message>
        <source>Select Next Item</source>
        <translation>Nächstes Element auswählen</translation>
    </message>
    <message>
        <source>Select Previous Item</source>
        <translation>Vorheriges Element auswählen</translation>
    </message>
    <message>
        <source>Replace Descriptions of Selected Items...</source>
        <translation>Beschreibungen der ausgewählten Elemente ersetzen...</translation>
    </message>
    <message>
        <source>Set BG Color of Selected Items...</source>
        <translation>Hintergrundfarbe der ausgewählten Elemente festlegen...</translation>
    </message>
    <message>
        <source>New Heights (Z Values)...</source>
        <translation>Neue Höhen (Z-Werte)...</translation>
    </message>
    <message>
        <source>Ctrl+Z Undoes Any Change</source>
        <translation>Strg+Z macht jede Änderung rückgängig</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Layout Content</source>
        <translation>Layoutinhalt</translation>
    </message>
    <message>
        <source>Descriptions</source>
        <translation>Beschreibungen</translation>
    </message>
    <message>
        <source>Cycle Zoom</source>
        <translation>Zoomstufen durchlaufen</translation>
    </message>
    <message>
        <source>&amp;Draw</source>
        <translation>&amp;Zeichnen</translation>
    </message>
    <message>
        <source>Snap to Grid</source>
        <translation>Am Raster einrasten</translation>
    </message>
    <message>
        <source>Capture Next Selection Rectangle</source>
        <translation>Nächstes Auswahlrechteck aufnehmen</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>A&amp;nordnen</translation>
    </message>
    <message>
        <source>Rotate Selected Items</source>
        <translation>Ausgewählte Elemente drehen</translation>
    </message>
    <message>
        <source>Toggle Text Location</source>
        <translation>Textposition wechseln</translation>
    </message>
    <message>
        <source>Toggle Text Orientation</source>
        <translation>Textausrichtung wechseln</translation>
    </message>
    <message>
        <source>Move Selection Left</source>
        <translation>Auswahl nach links verschieben</translation>
    </message>
    <message>
        <source>Move Selection Right</source>
        <translation>Auswahl nach rechts verschieben</translation>
    </message>
    <message>
        <source>Move Selection Up</source>
        <translation>Auswahl nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Selection Down</source>
        <translation>Auswahl nach unten verschieben</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>Search Library</source>
        <translation>Bibliothek durchsuchen</translation>
    </message>
    <message>
        <source>List All Items</source>
        <translation>Alle Elemente auflisten</translation>
    </message>
    <message>
        <source>Print List...</source>
        <translation>Liste drucken...</translation>
    </message>
    <message>
        <source>Print Summary...</source>
        <translation>Zusammenfassung drucken...</translation>
    </message>
    <message>
        <source>Routine Trace</source>
        <translation>Routinenprotokoll</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Clear all content?</source>
        <translation>Gesamten Inhalt löschen?</translation>
    </message>
    <message>
        <source>%1 item imported</source>
        <translation>%1 Element importiert</translation>
    </message>
    <message>
        <source>%1 items imported</source>
        <translation>%1 Elemente importiert</translation>
    </message>
    <message>
        <source>New file created!</source>
        <translation>Neue Datei angelegt!</translation>
    </message>
    <message>
        <source>Enter From:To Text</source>
        <translation>Text Von:Nach eingeben</translation>
    </message>
    <message>
        <source>Enter New Z Values (Z0:Z)</source>
        <translation>Neue Z-Werte eingeben (Z0:Z)</translation>
    </message>
    <message>
        <source>Update information not available!</source>
        <translation>Keine Aktualisierungsinformationen verfügbar!</translation>
    </message>
    <message>
        <source>You have the latest update!</source>
        <translation>Sie haben bereits die neueste Version!</translation>
    </message>
    <message>
        <source>Update available. Download and install?</source>
        <translation>Eine Aktualisierung ist verfügbar. Herunterladen und installieren?</translation>
    </message>
    <message>
        <source>Download file Not found!</source>
        <translation>Download-Datei nicht gefunden!</translation>
    </message>
    <message>
        <source>Download complete. Install and restart?</source>
        <translation>Herunterladen abgeschlossen. Installieren und neu starten?</translation>
    </message>
    <message>
        <source>Download of updated version failed!</source>
        <translation>Das Herunterladen der neuen Version ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Autosave failed: %1</source>
        <translation>Automatisches Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Recovered unsaved changes from the last session</source>
        <translation>Ungespeicherte Änderungen der letzten Sitzung wiederhergestellt</translation>
    </message>
    <message>
        <source>Another Roomvale is open on this folder: this window keeps no session</source>
        <translation>Ein anderes Roomvale ist in diesem Ordner geöffnet: dieses Fenster führt keine Sitzung</translation>
    </message>
    <message>
        <source>Description Serialization</source>
        <translation>Beschreibungen durchnummerieren</translation>
    </message>
    <message>
        <source>Change description on selected items to a sequential number?</source>
        <translation>Beschreibung der ausgewählten Elemente durch eine fortlaufende Nummer ersetzen?</translation>
    </message>
    <message>
        <source>The 3D viewer could not be started:</source>
        <translation>Der 3D-Betrachter konnte nicht gestartet werden:</translation>
    </message>
    <message>
        <source>List Items</source>
        <translation>Elemente auflisten</translation>
    </message>
    <message>
        <source>The item listing could not be written.</source>
        <translation>Die Elementliste konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Layout Content Summary</source>
        <translation>Zusammenfassung des Layoutinhalts</translation>
    </message>
    <message>
        <source>Exit Roomvale</source>
        <translation>Roomvale beenden</translation>
    </message>
    <message>
        <source>File has changed. Save changes before exiting Roomvale?</source>
        <translation>Die Datei wurde geändert. Änderungen vor dem Beenden von Roomvale speichern?</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 hinzugefügt</translation>
    </message>
    <message>
        <source>The file was not opened.</source>
        <translation>Die Datei wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>Das Layout konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The file was not imported.</source>
        <translation>Die Datei wurde nicht importiert.</translation>
    </message>
    <message>
        <source>%1: %2 removed item of the undo stack was damaged and was dropped. The layout&apos;s items are all there.</source>
        <translation>%1: %2 entferntes Element des Rückgängig-Stapels war beschädigt und wurde verworfen. Die Elemente des Layouts sind alle vorhanden.</translation>
    </message>
    <message>
        <source>%1: %2 removed items of the undo stack were damaged and were dropped. The layout&apos;s items are all there.</source>
        <translation>%1: %2 entfernte Elemente des Rückgängig-Stapels waren beschädigt und wurden verworfen. Die Elemente des Layouts sind alle vorhanden.</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>Neues Layout</translation>
    </message>
    <message>
        <source>File has changed. Save changes before creating new layout?</source>
        <translation>Die Datei wurde geändert. Änderungen speichern, bevor ein neues Layout angelegt wird?</translation>
    </message>
    <message>
        <source>File has changed. Save changes before opening new file?</source>
        <translation>Die Datei wurde geändert. Änderungen speichern, bevor eine andere Datei geöffnet wird?</translation>
    </message>
    <message>
        <source>Layout saved as:  %1</source>
        <translation>Layout gespeichert als:  %1</translation>
    </message>
    <message>
        <source>The selected items could not be copied.</source>
        <translation>Die ausgewählten Elemente konnten nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The items of the clipboard were not pasted.</source>
        <translation>Die Elemente der Zwischenablage wurden nicht eingefügt.</translation>
    </message>
    <message>
        <source>It is kept as %1.</source>
        <translation>Sie bleibt als %1 erhalten.</translation>
    </message>
    <message>
        <source>Restore Session</source>
        <translation>Sitzung wiederherstellen</translation>
    </message>
    <message>
        <source>The last session was not restored.</source>
        <translation>Die letzte Sitzung wurde nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>Export as SVG</source>
        <translation>Als SVG exportieren</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>SVG-Dateien (*.svg)</translation>
    </message>
    <message>
        <source>%1: the %2 drawing could not be made.</source>
        <translation>%1: Die %2-Zeichnung konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Layout exported as: %1</source>
        <translation>Layout exportiert als: %1</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Feet and Inches</source>
        <translation>Fuß und Zoll</translation>
    </message>
    <message>
        <source>Metres and Centimetres</source>
        <translation>Meter und Zentimeter</translation>
    </message>
    <message>
        <source>Display Summary with Floor Area</source>
        <translation>Zusammenfassung mit Grundfläche anzeigen</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>Draw Box</source>
        <translation>Rechteck zeichnen</translation>
    </message>
    <message>
        <source>Draw Circle</source>
        <translation>Kreis zeichnen</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>Linie zeichnen</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Align to Grid</source>
        <translation>Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>Links ausrichten</translation>
    </message>
    <message>
        <source>Top Align</source>
        <translation>Oben ausrichten</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Reset Angle</source>
        <translation>Winkel zurücksetzen</translation>
    </message>
    <message>
        <source>Text Location</source>
        <translation>Textposition</translation>
    </message>
    <message>
        <source>Text Orientation</source>
        <translation>Textausrichtung</translation>
    </message>
    <message>
        <source>Z Values</source>
        <translation>Z-Werte</translation>
    </message>
    <message>
        <source>Serialize</source>
        <translation>Durchnummerieren</translation>
    </message>
    <message>
        <source>Replace Descriptions</source>
        <translation>Beschreibungen ersetzen</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Remove Last Added</source>
        <translation>Zuletzt hinzugefügtes entfernen</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Horizontal Lines</source>
        <translation>Waagerechte Linien</translation>
    </message>
    <message>
        <source>Vertical Lines</source>
        <translation>Senkrechte Linien</translation>
    </message>
    <message>
        <source>Upward Diagonal Lines</source>
        <translation>Steigende Diagonalen</translation>
    </message>
    <message>
        <source>Downward Diagonal Lines</source>
        <translation>Fallende Diagonalen</translation>
    </message>
    <message>
        <source>Crossed Lines</source>
        <translation>Gekreuzte Linien</translation>
    </message>
    <message>
        <source>Diagonal Crossed Lines</source>
        <translation>Diagonal gekreuzte Linien</translation>
    </message>
    <message>
        <source>Add items to layout in several ways:</source>
        <translation>Elemente kommen auf mehreren Wegen ins Layout:</translation>
    </message>
    <message>
        <source> - draw with mouse (box/circle/line)</source>
        <translation> - mit der Maus zeichnen (Rechteck/Kreis/Linie)</translation>
    </message>
    <message>
        <source> - import exiting layout (use toolbar Import button)</source>
        <translation> - vorhandenes Layout importieren (Schaltfläche Import der Werkzeugleiste)</translation>
    </message>
    <message>
        <source> - import from Library (double-click on Library item image)</source>
        <translation> - aus der Bibliothek einfügen (Doppelklick auf das Bild eines Bibliothekselements)</translation>
    </message>
    <message>
        <source> - duplicate existing item</source>
        <translation> - vorhandenes Element duplizieren</translation>
    </message>
    <message>
        <source> - paste previously copied items</source>
        <translation> - zuvor kopierte Elemente einfügen</translation>
    </message>
    <message>
        <source> - restore previously removed items</source>
        <translation> - zuvor entfernte Elemente zurückholen</translation>
    </message>
    <message>
        <source>Drawn items may be edited</source>
        <translation>Gezeichnete Elemente lassen sich bearbeiten</translation>
    </message>
    <message>
        <source>Library items are images, which may be resized, but not edited</source>
        <translation>Bibliothekselemente sind Bilder: ihre Größe lässt sich ändern, ihr Inhalt nicht</translation>
    </message>
    <message>
        <source>Import inserts saved layouts, which may contain Drawn or Library items</source>
        <translation>Import fügt gespeicherte Layouts ein, die gezeichnete oder Bibliothekselemente enthalten können</translation>
    </message>
    <message>
        <source>By default Roomvale reopens where the last session left off</source>
        <translation>Roomvale macht üblicherweise dort weiter, wo die letzte Sitzung aufgehört hat</translation>
    </message>
    <message>
        <source>Edit item properties in several ways:</source>
        <translation>Elementeigenschaften lassen sich auf mehreren Wegen bearbeiten:</translation>
    </message>
    <message>
        <source> - Property dialog (double-click on item in layout or content list)</source>
        <translation> - Eigenschaftendialog (Doppelklick auf das Element im Layout oder in der Inhaltsliste)</translation>
    </message>
    <message>
        <source> - Context menu options (right-mouse over item in layout)</source>
        <translation> - Kontextmenü (rechte Maustaste über dem Element im Layout)</translation>
    </message>
    <message>
        <source> - Accelerator keys</source>
        <translation> - Tastenkürzel</translation>
    </message>
    <message>
        <source>Actions are usually taken on all selected items</source>
        <translation>Aktionen wirken meist auf alle ausgewählten Elemente</translation>
    </message>
    <message>
        <source> - Move/Group</source>
        <translation> - Verschieben/Gruppieren</translation>
    </message>
    <message>
        <source> - Cut/Copy/Delete</source>
        <translation> - Ausschneiden/Kopieren/Löschen</translation>
    </message>
    <message>
        <source> - Duplicate/Resize/SendtoFron/SendToBack</source>
        <translation> - Duplizieren/Größe ändern/In den Vordergrund/In den Hintergrund</translation>
    </message>
    <message>
        <source>Display of item Text/Image controlled at two levels</source>
        <translation>Die Anzeige von Elementtext/-bild wird auf zwei Ebenen gesteuert</translation>
    </message>
    <message>
        <source> - Item by item settings to allow text/image to be shown</source>
        <translation> - für jedes Element: Text/Bild zulassen</translation>
    </message>
    <message>
        <source> - Global setting to show/hide item text/image</source>
        <translation> - für alle: Elementtexte/-bilder anzeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Remove deletes last added item</source>
        <translation>Entfernen löscht das zuletzt hinzugefügte Element</translation>
    </message>
    <message>
        <source>Restore adds last removed added item</source>
        <translation>Zurückholen fügt das zuletzt entfernte Element wieder hinzu</translation>
    </message>
    <message>
        <source>Accelerator Key Combinations:</source>
        <translation>Tastenkombinationen:</translation>
    </message>
    <message>
        <source> - F1 - Help</source>
        <translation> - F1 - Hilfe</translation>
    </message>
    <message>
        <source> - Ctrl-A - Select all items</source>
        <translation> - Strg-A - Alle Elemente auswählen</translation>
    </message>
    <message>
        <source> - Ctrl-C - Copy Selected Items</source>
        <translation> - Strg-C - Ausgewählte Elemente kopieren</translation>
    </message>
    <message>
        <source> - Ctrl-D - Duplicate selected items</source>
        <translation> - Strg-D - Ausgewählte Elemente duplizieren</translation>
    </message>
    <message>
        <source> - Ctrl-E - Clear (remove) all items</source>
        <translation> - Strg-E - Alle Elemente leeren (entfernen)</translation>
    </message>
    <message>
        <source> - Ctrl-F - Send selected items to front</source>
        <translation> - Strg-F - Ausgewählte Elemente in den Vordergrund</translation>
    </message>
    <message>
        <source> - Ctrl-G - Align selected items to grid</source>
        <translation> - Strg-G - Ausgewählte Elemente am Raster ausrichten</translation>
    </message>
    <message>
        <source> - Ctrl-H - Opens InputBox for entering Z-value (height) of a layout item</source>
        <translation> - Strg-H - Öffnet ein Eingabefeld für den Z-Wert (die Höhe) eines Layoutelements</translation>
    </message>
    <message>
        <source> - Ctrl-I - Capture next selection as *.BMP file in the tempFile subfolder</source>
        <translation> - Strg-I - Nächste Auswahl als *.BMP-Datei im Unterordner tempFile aufnehmen</translation>
    </message>
    <message>
        <source> - Ctrl-L - List all items (in temp file, opened with Notepad)</source>
        <translation> - Strg-L - Alle Elemente auflisten (in einer temporären Datei, im Texteditor geöffnet)</translation>
    </message>
    <message>
        <source> - Ctrl-N - Sequentially number selected items</source>
        <translation> - Strg-N - Ausgewählte Elemente fortlaufend nummerieren</translation>
    </message>
    <message>
        <source> - Ctrl-P - Print layout image</source>
        <translation> - Strg-P - Layoutbild drucken</translation>
    </message>
    <message>
        <source> - Ctrl-R - Toggle text orientation between vertical and horizontal</source>
        <translation> - Strg-R - Textausrichtung zwischen senkrecht und waagerecht wechseln</translation>
    </message>
    <message>
        <source> - Ctrl-S - Save layout as current filename with no user confirmation</source>
        <translation> - Strg-S - Layout ohne Rückfrage unter dem aktuellen Dateinamen speichern</translation>
    </message>
    <message>
        <source> - Ctrl-T - Toggle location of text within item boundary</source>
        <translation> - Strg-T - Position des Textes innerhalb des Elements wechseln</translation>
    </message>
    <message>
        <source> - Ctrl-V - Paste Items</source>
        <translation> - Strg-V - Elemente einfügen</translation>
    </message>
    <message>
        <source> - Ctrl-W - Rotate rectangle and line shapes</source>
        <translation> - Strg-W - Rechtecke und Linien drehen</translation>
    </message>
    <message>
        <source> - Ctrl-X - Cut selected items</source>
        <translation> - Strg-X - Ausgewählte Elemente ausschneiden</translation>
    </message>
    <message>
        <source> - Ctrl-Z - Remove</source>
        <translation> - Strg-Z - Entfernen</translation>
    </message>
    <message>
        <source> - Del    - Delete selected items</source>
        <translation> - Entf   - Ausgewählte Elemente löschen</translation>
    </message>
    <message>
        <source>The help page %1 could not be opened: the desktop has no web browser for it. This is the editor&apos;s own help text.</source>
        <translation>Die Hilfeseite %1 konnte nicht geöffnet werden: Der Desktop hat keinen Webbrowser dafür. Dies ist der eigene Hilfetext des Editors.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Move Selection Left</source>
        <translation>Auswahl nach links verschieben</translation>
    </message>
    <message>
        <source>Move Selection Right</source>
        <translation>Auswahl nach rechts verschieben</translation>
    </message>
    <message>
        <source>Move Selection Up</source>
        <translation>Auswahl nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Selection Down</source>
        <translation>Auswahl nach unten verschieben</translation>
    </message>
</context>
<context>
    <name>editor::ContentListWidget</name>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Size (Ft)</source>
        <translation>Größe (ft)</translation>
    </message>
    <message>
        <source>Size (In)</source>
        <translation>Größe (in)</translation>
    </message>
</context>
<context>
    <name>editor::ItemDialog</name>
    <message>
        <source>Edit Layout Item</source>
        <translation>Layoutelement bearbeiten</translation>
    </message>
    <message>
        <source>Desc:</source>
        <translation>Beschr.:</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Desc Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Fill Style:</source>
        <translation>Füllung:</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Allow Border/Background</source>
        <translation>Rahmen/Hintergrund zulassen</translation>
    </message>
    <message>
        <source>Allow Description</source>
        <translation>Beschreibung zulassen</translation>
    </message>
    <message>
        <source>Allow Image</source>
        <translation>Bild zulassen</translation>
    </message>
    <message>
        <source>Rounded Edges</source>
        <translation>Runde Ecken</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>BG Transparent</source>
        <translation>Ohne Hintergrund</translation>
    </message>
    <message>
        <source>Metres, or another unit: 2&apos;6&quot;, 30&quot;, 76 cm, 760 mm</source>
        <translation>Meter oder eine andere Einheit: 2&apos;6&quot;, 30&quot;, 76 cm, 760 mm</translation>
    </message>
</context>
<context>
    <name>editor::LibraryPanel</name>
    <message>
        <source>Library pictures</source>
        <translation>Bilder der Bibliothek</translation>
    </message>
</context>
<context>
    <name>editor::LibrarySearchField</name>
    <message>
        <source>Search library descriptions</source>
        <translation>Beschreibungen der Bibliothek durchsuchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>editor::MainWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Layout Content</source>
        <translation>Layoutinhalt</translation>
    </message>
    <message>
        <source>Welcome to Roomvale!</source>
        <translation>Willkommen bei Roomvale!</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Toolbar, first row</source>
        <translation>Werkzeugleiste, erste Reihe</translation>
    </message>
    <message>
        <source>Toolbar, second row</source>
        <translation>Werkzeugleiste, zweite Reihe</translation>
    </message>
    <message>
        <source>More buttons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
    <message>
        <source>Layout Content columns</source>
        <translation>Spalten des Layoutinhalts</translation>
    </message>
    <message>
        <source>Library category</source>
        <translation>Bibliothekskategorie</translation>
    </message>
    <message>
        <source>Search Library</source>
        <translation>Bibliothek durchsuchen</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Zeichenfläche</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Pointer position</source>
        <translation>Zeigerposition</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Selection area and clearance</source>
        <translation>Auswahlfläche und Abstand</translation>
    </message>
</context>
<context>
    <name>editor::PrintPreview</name>
    <message>
        <source>Print scale</source>
        <translation>Druckmaßstab</translation>
    </message>
    <message>
        <source> Scale: </source>
        <translation> Maßstab: </translation>
    </message>
</context>
<context>
    <name>editor::UpdateProgressWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
