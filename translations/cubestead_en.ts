<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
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
        <source>Open Existing Cubestead File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Currently Dislayed Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Currently Displayed Scene to a Specified File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Model to Initial Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Points Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Lines Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Surfaces Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Through/Select Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture the Scene Display Image to the Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display the Scene Data (TextBox)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Gradient Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Online Help Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSize Drawing to Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Gradient Colored Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Surface Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient Surface Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block Surface Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Surface Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BackFace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DepthSort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate About X Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate About Y Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Default Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Edited Scene Data	Ctrl-A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Scene Data File	Ctrl-R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Edited Scene Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Scene Data File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the Generated Sphere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three-Quarter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip or Show the First Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Point Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shaded Surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact Visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Background Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique Points: %1      Triangles: %2      BlocksExt: %3      Blocks: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique Points: %1      Triangles: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad File Name:  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a scene file:  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cubestead Scenes (including STL files) (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cubestead Scenes (*.3db);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Points: %1    Unique Points: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scene&apos;s %1 blocks are too many for the text box: edit its file and reload it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure: click two points on the model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The model information of %1 triangles needs more memory than the computer has free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure: no surface of the model under the pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure: click a second point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of the image in pixels, width x height (at most %1 x %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no image size: give the width and height in whole pixels, each from 1 to %2, as in 1920 x 1080.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Images (*.png);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image was not saved:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image saved: %1 (%2 x %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch File</source>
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
        <source>Metres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millimetres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Measured Points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>viewer::ViewerWindow</name>
    <message>
        <source>Scene Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hello</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics and progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
