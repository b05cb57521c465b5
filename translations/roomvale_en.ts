<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>UiText</name>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in another Roomvale. Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roomvale Layout (*.dat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roomvale Layout Files (*.dat)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>common::CompactInputBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>common::UiText</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Existing Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Layout As Current File Name (No Confirmation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Layout As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Content of Existing File to Current Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Library Selections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Layout Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dipslay Ruler in Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Grid Marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Coordinates to Grid Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Item Description in Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Item Images in Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Online Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Truncate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Higher Items in Undo Stack </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Selected Items, Then Remove From Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Selected Items to Internal Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Items from Internal Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Drawing Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Through Zoom Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Duplicate of Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Last Added Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Last Removed Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Items in Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Box in Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Circle/Ellipse in Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Line in Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Visible Drawing Image to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Layout in 3D Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landscape Printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap To Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap Half Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded Boxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Select Mode After Draw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Ruler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal Ruler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ForeGround Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruler Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Colors to Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Library File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Load Library File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Library Image Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Layout Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/4&quot; = 1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/8&quot; = 1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Select Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Selected Items To Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Align Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Align Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnSelect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnGroup Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Selected Items As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Descriptions of Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set BG Color of Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serialize Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Angle of Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring Selected Item To Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Selected Item to Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Item Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Highlighted Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected (Checked) Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Selected Item Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Selected Items As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as SVG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Visible Drawing Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Layout in 3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Higher Items in Undo Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Next Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Previous Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Descriptions of Selected Items...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set BG Color of Selected Items...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Heights (Z Values)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z Undoes Any Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Draw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap to Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Next Selection Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Text Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Text Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List All Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Summary...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routine Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all content?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New file created!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter From:To Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter New Z Values (Z0:Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update information not available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest update!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update available. Download and install?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download file Not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download complete. Install and restart?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download of updated version failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosave failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovered unsaved changes from the last session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another Roomvale is open on this folder: this window keeps no session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description Serialization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change description on selected items to a sequential number?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 3D viewer could not be started:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item listing could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout Content Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Roomvale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File has changed. Save changes before exiting Roomvale?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was not opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was not imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 removed item of the undo stack was damaged and was dropped. The layout&apos;s items are all there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 removed items of the undo stack were damaged and were dropped. The layout&apos;s items are all there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File has changed. Save changes before creating new layout?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File has changed. Save changes before opening new file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout saved as:  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected items could not be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items of the clipboard were not pasted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is kept as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last session was not restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the %2 drawing could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout exported as: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feet and Inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metres and Centimetres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Summary with Floor Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align to Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serialize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Last Added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upward Diagonal Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downward Diagonal Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossed Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagonal Crossed Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add items to layout in several ways:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - draw with mouse (box/circle/line)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - import exiting layout (use toolbar Import button)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - import from Library (double-click on Library item image)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - duplicate existing item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - paste previously copied items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - restore previously removed items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawn items may be edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library items are images, which may be resized, but not edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import inserts saved layouts, which may contain Drawn or Library items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By default Roomvale reopens where the last session left off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit item properties in several ways:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Property dialog (double-click on item in layout or content list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Context menu options (right-mouse over item in layout)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Accelerator keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions are usually taken on all selected items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Move/Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Cut/Copy/Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Duplicate/Resize/SendtoFron/SendToBack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display of item Text/Image controlled at two levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Item by item settings to allow text/image to be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Global setting to show/hide item text/image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove deletes last added item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore adds last removed added item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerator Key Combinations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - F1 - Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-A - Select all items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-C - Copy Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-D - Duplicate selected items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-E - Clear (remove) all items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-F - Send selected items to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-G - Align selected items to grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-H - Opens InputBox for entering Z-value (height) of a layout item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-I - Capture next selection as *.BMP file in the tempFile subfolder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-L - List all items (in temp file, opened with Notepad)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-N - Sequentially number selected items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-P - Print layout image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-R - Toggle text orientation between vertical and horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-S - Save layout as current filename with no user confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-T - Toggle location of text within item boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-V - Paste Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-W - Rotate rectangle and line shapes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-X - Cut selected items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Ctrl-Z - Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Del    - Delete selected items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help page %1 could not be opened: the desktop has no web browser for it. This is the editor&apos;s own help text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::ContentListWidget</name>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size (Ft)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size (In)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::ItemDialog</name>
    <message>
        <source>Edit Layout Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desc:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desc Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Border/Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BG Transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metres, or another unit: 2&apos;6&quot;, 30&quot;, 76 cm, 760 mm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::LibraryPanel</name>
    <message>
        <source>Library pictures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::LibrarySearchField</name>
    <message>
        <source>Search library descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::MainWindow</name>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Roomvale!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar, first row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar, second row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout Content columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pointer position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection area and clearance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::PrintPreview</name>
    <message>
        <source>Print scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Scale: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>editor::UpdateProgressWindow</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
