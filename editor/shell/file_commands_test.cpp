#include "editor/shell/file_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/atomic_file.h"
#include "common/text_field.h"
#include "editor/document/fake_editor_port_test.h"
#include "editor/document/item_commands.h"
#include "editor/document/layout_file.h"
#include "editor/document/open_layouts.h"
#include "editor/document/scratch_folder_test.h"

namespace editor {
namespace {

using common::MessageAnswer;
using testing::FakeEditorPort;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Desc(const LayoutItem& item) { return common::FieldText(item.Desc); }

class FileCommands : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    doc.FileName = UntitledLayoutPath(Folder());
    pictures.EmptyCache = [this] { ++cacheEmptied; };
    pictures.AddImage = [this](const std::string& name) {
      added.push_back(name);
      return name.empty() ? 0 : static_cast<int32_t>(added.size());
    };
  }

  // Adds boxes named "A", "B", ... ; the last `removed` of them go onto the undo stack.
  void AddBoxes(int live, int removed = 0) {
    for (int i = 0; i < live + removed; ++i) {
      int32_t slot = AddDrawnItem(doc, settings, kShapeBox, {100 + i, 100, 140 + i, 140});
      common::SetFieldText(doc.Items[slot].Desc, std::string(1, static_cast<char>('A' + doc.ItemCount - 1)));
    }
    doc.ItemCount -= removed;
  }

  std::string LayoutPath(const std::string& name) { return (Folder() / "layouts" / name).string(); }

  LayoutDocument doc;
  EditorSettings settings;
  FakeEditorPort port;
  PictureHooks pictures;
  int cacheEmptied = 0;
  std::vector<std::string> added;
};

TEST_F(FileCommands, SavedUndoStackComesBackAfterOpenAndRestore) {
  AddBoxes(3, 2);
  common::SetFieldText(doc.Items[4].Image, "lamp.png");
  doc.Items[2].Reserved200[7] = 9;
  doc.FileName = LayoutPath("room.dat");
  Refresh saved = SaveLayout(doc, port, Folder());
  EXPECT_EQ(doc.Dirty, 0);
  EXPECT_TRUE(saved & kRefreshCaption);
  EXPECT_EQ(port.Status[1], "Layout saved as:  " + doc.FileName);
  EXPECT_EQ(std::filesystem::file_size(doc.FileName), 1920u);

  LayoutDocument opened;
  opened.FileName = UntitledLayoutPath(Folder());
  port.FileAnswer = LayoutPath("room.dat");
  Refresh refresh = OpenLayout(opened, port, pictures, Folder());
  EXPECT_EQ(refresh & (kRefreshList | kRefreshCanvas | kRefreshCaption),
            kRefreshList | kRefreshCanvas | kRefreshCaption);
  EXPECT_EQ(opened.FileName, LayoutPath("room.dat"));
  EXPECT_EQ(CaptionText(opened), "Roomvale 1.22          " + LayoutPath("room.dat"));
  EXPECT_EQ(opened.ItemCount, 3);
  EXPECT_EQ(opened.Dirty, 0);
  EXPECT_EQ(opened.Items[2].Reserved200[7], 9);
  EXPECT_EQ(cacheEmptied, 1);
  EXPECT_EQ(added.size(), 5u);  // every slot, live or removed
  EXPECT_EQ(opened.Items[4].ImagePos, 4);
  EXPECT_EQ(port.FileRequests.back().Title, "Open");
  EXPECT_EQ(port.FileRequests.back().Folder, Folder().string());  // untitled.dat does not exist yet
  port.FileAnswer.reset();
  OpenLayout(opened, port, pictures, Folder());
  EXPECT_EQ(port.FileRequests.back().Folder, (Folder() / "layouts").string());  // room.dat's own folder
  EXPECT_EQ(port.FileRequests.back().FileName, LayoutPath("room.dat"));
  EXPECT_EQ(port.FileRequests.back().Filter, "Roomvale Layout (*.dat)");
  EXPECT_EQ(opened.ItemCount, 3);  // cancelled: nothing changed

  ASSERT_TRUE(RestoreLastRemoved(opened).Ok());
  ASSERT_TRUE(RestoreLastRemoved(opened).Ok());
  ASSERT_EQ(opened.ItemCount, 5);
  EXPECT_EQ(Desc(opened.Items[4]), "D");
  EXPECT_EQ(Desc(opened.Items[5]), "E");
  EXPECT_EQ(port.Beeps, 0);
}

TEST_F(FileCommands, DamagedFilesLeaveTheDocumentAsItWas) {
  AddBoxes(2, 1);
  doc.Dirty = 1;
  const LayoutDocument before = doc;
  std::string good = EncodeLayoutFile(before.Items, 2, 0);
  std::string zeroScale = good;
  zeroScale[320 + 24] = 0;  // ScaleFactor of item 1, 20 before
  const std::pair<const char*, std::string> files[] = {{"empty.dat", ""},
                                                       {"short.dat", good.substr(0, 700)},
                                                       {"count.dat", std::string(320, '\x07')},
                                                       {"scale.dat", zeroScale}};
  for (const auto& [name, bytes] : files) {
    WriteBytes(LayoutPath(name), bytes);
    port.Messages.clear();
    port.FileAnswer = LayoutPath(name);
    ImportLayout(doc, settings, port, pictures, Folder());
    EXPECT_EQ(doc.Items, before.Items) << name;
    EXPECT_EQ(doc.ItemCount, before.ItemCount) << name;
    EXPECT_EQ(doc.FileName, before.FileName) << name;
    ASSERT_FALSE(port.Messages.empty()) << name;
    EXPECT_EQ(port.Messages.back().Caption, "Import Layout");
    EXPECT_NE(port.Messages.back().Text.find(LayoutPath(name)), std::string::npos) << port.Messages.back().Text;
  }
  // Open with a damaged file after "No" to the question: the layout stays, and so does its name.
  port.Answers = {MessageAnswer::No};
  port.FileAnswer = LayoutPath("short.dat");
  OpenLayout(doc, port, pictures, Folder());
  EXPECT_EQ(port.Messages.back().Caption, "Open Layout");
  EXPECT_EQ(doc.Items, before.Items);
  EXPECT_EQ(doc.FileName, before.FileName);
  EXPECT_EQ(doc.Dirty, 1);  // the changes are still unsaved, so the next Open or New must ask again
  EXPECT_EQ(cacheEmptied, 0);
  // The same after "No" and a cancelled open dialog.
  port.Answers = {MessageAnswer::No};
  port.FileAnswer.reset();
  OpenLayout(doc, port, pictures, Folder());
  EXPECT_EQ(doc.Items, before.Items);
  EXPECT_EQ(doc.Dirty, 1);

  // A damaged clipboard file is refused the same way.
  WriteBytes(kClipboardFile, good.substr(0, 321));
  PasteItems(doc, settings, port, pictures);
  EXPECT_EQ(doc.Items, before.Items);
  EXPECT_EQ(port.Messages.back().Caption, "Paste");
  EXPECT_NE(port.Messages.back().Text.find("clipboard.dat"), std::string::npos);
}

TEST_F(FileCommands, ImportTakesOnlyTheLiveItemsSelected) {
  LayoutDocument other;
  for (int i = 0; i < 4; ++i) AddDrawnItem(other, settings, kShapeCircle, {0, 0, 10, 10});
  other.ItemCount = 2;
  ASSERT_TRUE(WriteLayoutFile(LayoutPath("chairs.dat"), other).Ok());

  AddBoxes(3, 1);
  for (int i = 1; i <= 3; ++i) doc.Items[i].Selected = 1;
  doc.Dirty = 0;
  settings.DrawMode = 2;
  const std::string name = doc.FileName;
  Refresh refresh = ImportListedLayout(doc, settings, port, pictures, Folder(), "chairs");
  EXPECT_EQ(doc.ItemCount, 5);
  EXPECT_EQ(UpperBound(doc), 5);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(doc.Items[i].Selected, 0) << i;
  for (int i = 4; i <= 5; ++i) EXPECT_EQ(doc.Items[i].Shape, kShapeCircle) << i;
  for (int i = 4; i <= 5; ++i) EXPECT_EQ(doc.Items[i].Selected, 1) << i;
  EXPECT_EQ(doc.Dirty, 1);
  EXPECT_EQ(doc.FileName, name);
  EXPECT_EQ(settings.DrawMode, 0);
  EXPECT_TRUE(refresh & kRefreshMenus);
  EXPECT_TRUE(port.Messages.empty());  // no question about unsaved changes

  EXPECT_EQ(ImportListedLayout(doc, settings, port, pictures, Folder(), "missing"), kRefreshNone);
  EXPECT_EQ(ListedLayoutNames(Folder()), std::vector<std::string>{"chairs"});
}

TEST_F(FileCommands, SaveAsAndImportSayWhatTheyDidInTheSecondStatusPart) {
  AddBoxes(3);
  port.FileAnswer = LayoutPath("three.dat");
  SaveLayoutAs(doc, port, Folder());
  EXPECT_EQ(port.Status[1], "Layout saved as:  " + LayoutPath("three.dat"));
  port.Status[1].clear();
  port.FileAnswer = (Folder() / "blocked" / "x.dat").string();  // no such folder: not saved, nothing said
  SaveLayoutAs(doc, port, Folder());
  EXPECT_EQ(port.Status[1], "");

  doc.ItemCount = 2;  // the file holds three, two of them live
  ASSERT_TRUE(WriteLayoutFile(LayoutPath("two.dat"), doc).Ok());
  port.FileAnswer = LayoutPath("two.dat");
  ImportLayout(doc, settings, port, pictures, Folder());
  EXPECT_EQ(port.Status[1], "2 items imported");
  port.Status[1].clear();
  ImportListedLayout(doc, settings, port, pictures, Folder(), "three");
  EXPECT_EQ(port.Status[1], "3 items imported");
  port.Status[1].clear();
  doc.ItemCount = 1;
  ASSERT_TRUE(WriteLayoutFile(LayoutPath("one.dat"), doc).Ok());
  ImportListedLayout(doc, settings, port, pictures, Folder(), "one");
  EXPECT_EQ(port.Status[1], "1 item imported");
  port.Status[1].clear();
  WriteBytes(LayoutPath("damaged.dat"), "not a layout");
  ImportListedLayout(doc, settings, port, pictures, Folder(), "damaged");
  EXPECT_EQ(port.Status[1], "");
}

TEST_F(FileCommands, PasteMovesOneGridCellInEachItemsOwnUnits) {
  struct Case {
    int32_t scale;
    int32_t x1;
    int32_t y1;
  };
  const Case cases[] = {{20, 80, 120}, {40, 60, 140}, {10, 90, 110}};
  settings.PPC = 20;
  settings.SF = 20;
  for (const Case& c : cases) {
    doc = LayoutDocument{};
    AddBoxes(1);
    LayoutItem& item = doc.Items[1];
    item.X1 = 100;
    item.Y1 = 100;
    item.ScaleFactor = c.scale;
    common::SetFieldText(item.Group, "{G}");
    ASSERT_TRUE(CopyItems(doc, port));
    PasteItems(doc, settings, port, pictures);
    PasteItems(doc, settings, port, pictures);
    ASSERT_EQ(doc.ItemCount, 3) << c.scale;
    for (int i = 2; i <= 3; ++i) {
      EXPECT_EQ(doc.Items[i].X1, c.x1) << c.scale;
      EXPECT_EQ(doc.Items[i].Y1, c.y1) << c.scale;
      EXPECT_EQ(doc.Items[i].Group[0], '\0');
    }
    EXPECT_EQ(doc.Items[2].Selected, 0);  // the second paste unselected the first
    EXPECT_EQ(doc.Dirty, 1);
  }
}

TEST_F(FileCommands, CopyWithNothingSelectedBeepsAndDropsTheOldClipboard) {
  AddBoxes(2);
  ASSERT_TRUE(CopyItems(doc, port));
  ASSERT_TRUE(std::filesystem::exists(kClipboardFile));
  UnselectAll(doc);
  EXPECT_FALSE(CopyItems(doc, port));
  EXPECT_EQ(port.Beeps, 1);
  EXPECT_FALSE(std::filesystem::exists(kClipboardFile));
  EXPECT_EQ(CutItems(doc, port), kRefreshNone);
  EXPECT_EQ(doc.ItemCount, 2);
  PasteItems(doc, settings, port, pictures);
  EXPECT_EQ(port.Beeps, 3);
  EXPECT_EQ(doc.ItemCount, 2);
}

TEST_F(FileCommands, CutKeepsTheItemsWhenTheClipboardCannotBeWritten) {
  AddBoxes(2);
  doc.Dirty = 0;
  std::filesystem::remove_all("tempfiles");
  WriteBytes("tempfiles", "a file where the folder should be");
  EXPECT_EQ(CutItems(doc, port), kRefreshNone);
  EXPECT_EQ(doc.ItemCount, 2);
  EXPECT_EQ(doc.Dirty, 0);
  ASSERT_EQ(port.Messages.size(), 1u);
  EXPECT_NE(port.Messages[0].Text.find("clipboard.dat"), std::string::npos);
}

TEST_F(FileCommands, FailedSavesKeepTheOldFileTheNameAndTheChanges) {
  AddBoxes(1);
  doc.FileName = LayoutPath("room.dat");
  SaveLayout(doc, port, Folder());
  const std::string oldBytes = *common::ReadWholeFile(doc.FileName);
  AddBoxes(1);
  ASSERT_EQ(doc.Dirty, 1);

  // A path below a regular file cannot be written, even by root.
  WriteBytes("blocker", "x");
  const std::string blocked = (Folder() / "blocker" / "room.dat").string();
  port.FileAnswer = blocked;
  Refresh refresh = SaveLayoutAs(doc, port, Folder());
  EXPECT_FALSE(refresh & kRefreshCaption);
  EXPECT_EQ(doc.FileName, LayoutPath("room.dat"));
  EXPECT_EQ(doc.Dirty, 1);
  ASSERT_EQ(port.Messages.size(), 1u);
  EXPECT_NE(port.Messages[0].Text.find(blocked), std::string::npos);

  SaveSelectedItemsAs(doc, port, Folder());
  EXPECT_EQ(doc.SelectedFileName, "layouts/selected.dat");
  EXPECT_EQ(port.Messages.size(), 2u);

  // New, answered Yes, cannot save: nothing is lost and nothing is cleared.
  doc.FileName = blocked;
  port.Answers = {MessageAnswer::Yes};
  NewLayout(doc, port, pictures, Folder());
  EXPECT_EQ(doc.ItemCount, 2);
  EXPECT_EQ(doc.FileName, blocked);
  EXPECT_EQ(doc.Dirty, 1);
  EXPECT_EQ(port.Status[0], "");
  doc.FileName = LayoutPath("room.dat");

  // A read-only folder: the old file survives. Root ignores permissions, so the check needs a user.
  std::filesystem::permissions(Folder() / "layouts",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
#if !defined(_WIN32)  // Windows ignores a folder's read-only attribute
  if (geteuid() != 0) {
    port.Messages.clear();
    SaveLayout(doc, port, Folder());
    EXPECT_EQ(doc.Dirty, 1);
    EXPECT_EQ(port.Status[1], "Layout saved as:  " + LayoutPath("room.dat"));  // from the first save
    ASSERT_EQ(port.Messages.size(), 1u);
    EXPECT_NE(port.Messages[0].Text.find(doc.FileName), std::string::npos);
    EXPECT_EQ(*common::ReadWholeFile(doc.FileName), oldBytes);
  }
#endif
}

TEST_F(FileCommands, QuestionsAboutUnsavedChanges) {
  AddBoxes(2);
  port.Answers = {MessageAnswer::Cancel};
  EXPECT_EQ(NewLayout(doc, port, pictures, Folder()), kRefreshNone);
  EXPECT_EQ(doc.ItemCount, 2);
  ASSERT_EQ(port.Messages.size(), 1u);
  EXPECT_EQ(port.Messages[0].Caption, "New Layout");
  EXPECT_EQ(port.Messages[0].Text, "File has changed. Save changes before creating new layout?");
  EXPECT_EQ(port.Messages[0].Buttons, common::MessageButtons::YesNoCancel);

  port.Answers = {MessageAnswer::Yes};
  NewLayout(doc, port, pictures, Folder());
  EXPECT_EQ(doc.ItemCount, 0);
  EXPECT_EQ(UpperBound(doc), 0);
  EXPECT_EQ(doc.Dirty, 0);
  EXPECT_EQ(cacheEmptied, 1);
  EXPECT_EQ(port.Status[0], "New file created!");
  EXPECT_EQ(doc.FileName, UntitledLayoutPath(Folder()));
  // Ctrl-S on a never-saved layout wrote layouts/untitled.dat without asking.
  EXPECT_EQ(std::filesystem::file_size(Folder() / "layouts" / "untitled.dat"), 3u * 320u);

  // Open from list: a missing entry asks nothing; No discards the changes.
  AddBoxes(1);
  EXPECT_EQ(OpenListedLayout(doc, port, pictures, Folder(), "nothing"), kRefreshNone);
  EXPECT_EQ(port.Messages.size(), 2u);
  port.Answers = {MessageAnswer::No};
  OpenListedLayout(doc, port, pictures, Folder(), "untitled");
  EXPECT_EQ(port.Messages.back().Caption, "Open Layout");
  EXPECT_EQ(port.Messages.back().Text, "File has changed. Save changes before opening new file?");
  EXPECT_EQ(doc.ItemCount, 2);
  EXPECT_EQ(doc.Dirty, 0);
}

TEST_F(FileCommands, SaveSelectedItemsAsWritesEverythingAndKeepsTheDocumentsName) {
  AddBoxes(2, 1);
  UnselectAll(doc);
  const std::string name = doc.FileName;
  port.FileAnswer = LayoutPath("part.dat");
  Refresh refresh = SaveSelectedItemsAs(doc, port, Folder());
  EXPECT_EQ(refresh, kRefreshNone);
  EXPECT_EQ(doc.SelectedFileName, LayoutPath("part.dat"));
  EXPECT_EQ(doc.FileName, name);
  EXPECT_EQ(doc.Dirty, 1);
  EXPECT_EQ(std::filesystem::file_size(LayoutPath("part.dat")), 4u * 320u);
  EXPECT_EQ(port.FileRequests.back().FileName, "layouts/selected.dat");
  EXPECT_EQ(port.FileRequests.back().DefaultSuffix, "dat");
}

TEST_F(FileCommands, SessionKeepsItemsUndoStackAndDirty) {
  AddBoxes(2, 1);
  doc.FileName = LayoutPath("kitchen.dat");
  ASSERT_TRUE(SaveSession(doc, port));

  LayoutDocument next;
  next.FileName = LayoutPath("from-settings.dat");
  Refresh refresh = kRefreshNone;
  ASSERT_TRUE(RestoreSession(next, port, pictures, refresh));
  ASSERT_EQ(next.Items.size(), doc.Items.size());
  for (std::size_t slot = 1; slot < doc.Items.size(); ++slot) EXPECT_EQ(next.Items[slot], doc.Items[slot]);
  EXPECT_EQ(next.ItemCount, 2);
  EXPECT_EQ(next.Dirty, 1);
  EXPECT_EQ(next.FileName, LayoutPath("from-settings.dat"));

  // A damaged session file gives the caller a fresh start and leaves the document alone.
  WriteBytes(kSessionFile, "broken");
  LayoutDocument fresh;
  EXPECT_FALSE(RestoreSession(fresh, port, pictures, refresh));
  EXPECT_EQ(fresh.ItemCount, 0);
  EXPECT_NE(port.Messages.back().Text.find("session.dat"), std::string::npos);
  std::filesystem::remove(kSessionFile);
  port.Messages.clear();
  EXPECT_FALSE(RestoreSession(fresh, port, pictures, refresh));
  EXPECT_TRUE(port.Messages.empty());

  // A session that cannot be written is reported; the old session file stays.
  ASSERT_TRUE(SaveSession(doc, port));
  const std::string saved = *common::ReadWholeFile(kSessionFile);
  std::filesystem::rename("tempfiles", "tempfiles.moved");
  EXPECT_FALSE(SaveSession(doc, port));
  ASSERT_EQ(port.Messages.size(), 1u);
  EXPECT_NE(port.Messages[0].Text.find("session.dat"), std::string::npos);
  std::filesystem::rename("tempfiles.moved", "tempfiles");
  EXPECT_EQ(*common::ReadWholeFile(kSessionFile), saved);
}

// A layout, clipboard or session file that is a FIFO, a folder or a device is refused as a missing
// one is, without blocking: a FIFO would hold open() until a writer came.
TEST_F(FileCommands, SpecialFilesAreRefusedLikeMissingOnes) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; the Windows refusals are tested with the regular-file reader";
#else
  ASSERT_EQ(::mkfifo(LayoutPath("pipe.dat").c_str(), 0600), 0);
  std::filesystem::create_directory(LayoutPath("folder.dat"));
  std::filesystem::create_symlink("/dev/zero", LayoutPath("zero.dat"));
  AddBoxes(2);
  doc.Dirty = 0;  // no question before Open
  const LayoutDocument before = doc;
  for (const char* name : {"pipe.dat", "folder.dat", "zero.dat", "missing.dat"}) {
    port.Messages.clear();
    port.FileAnswer = LayoutPath(name);
    OpenLayout(doc, port, pictures, Folder());
    ImportLayout(doc, settings, port, pictures, Folder());
    EXPECT_EQ(doc.Items, before.Items) << name;
    EXPECT_EQ(doc.FileName, before.FileName) << name;
    ASSERT_EQ(port.Messages.size(), 2u) << name;  // the same messages as for a missing file
    const std::pair<const char*, const char*> expected[] = {{"Open Layout", "The file was not opened."},
                                                            {"Import Layout", "The file was not imported."}};
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(port.Messages[i].Caption, expected[i].first) << name;
      EXPECT_EQ(port.Messages[i].Text.rfind(expected[i].second + ("\n\n" + LayoutPath(name)) + ": ", 0), 0u)
          << port.Messages[i].Text;
    }
    const std::string listed = std::filesystem::path(name).stem().string();
    EXPECT_EQ(OpenListedLayout(doc, port, pictures, Folder(), listed), kRefreshNone) << name;
    EXPECT_EQ(ImportListedLayout(doc, settings, port, pictures, Folder(), listed), kRefreshNone) << name;
    EXPECT_EQ(port.Messages.size(), 2u) << name;  // the lists do nothing for it
  }
  // A clipboard FIFO beeps as a missing clipboard does; a session FIFO gives a fresh start.
  ASSERT_EQ(::mkfifo(kClipboardFile, 0600), 0);
  ASSERT_EQ(::mkfifo(kSessionFile, 0600), 0);
  PasteItems(doc, settings, port, pictures);
  EXPECT_EQ(port.Beeps, 1);
  Refresh refresh = kRefreshNone;
  LayoutDocument fresh;
  EXPECT_FALSE(RestoreSession(fresh, port, pictures, refresh));
  EXPECT_EQ(doc.Items, before.Items);
#endif
}

// Two editors on one folder, each with its own document of layouts/untitled.dat: neither overwrites
// what the other saved without asking, and a save that was not asked for changes nothing.
TEST_F(FileCommands, TwoDocumentsSavingOneFileNeverOverwriteEachOtherSilently) {
  LayoutDocument first, second;
  StartUntitledLayout(first, pictures, Folder());
  StartUntitledLayout(second, pictures, Folder());
  const std::string file = first.FileName;
  const std::string question = file + " was changed by another program since it was opened. Overwrite it?";
  auto itemsOnDisk = [&] {
    const common::Result<LayoutFileContents> contents = ReadLayoutFile(file);
    EXPECT_TRUE(contents.Ok()) << contents.Reason();
    return contents ? contents->ItemCount : -1;
  };
  AddDrawnItem(first, settings, kShapeBox, {0, 0, 40, 40});
  SaveLayout(first, port, Folder());
  EXPECT_TRUE(port.Choices.empty());  // nobody else wrote it: saved without a question
  ASSERT_EQ(itemsOnDisk(), 1);

  AddDrawnItem(second, settings, kShapeBox, {0, 0, 40, 40});
  AddDrawnItem(second, settings, kShapeBox, {50, 0, 90, 40});
  port.Status[1].clear();
  SaveLayout(second, port, Folder());  // closed without an answer: nothing written
  ASSERT_EQ(port.Choices.size(), 1u);
  EXPECT_EQ(port.Choices[0].Caption, "Save Layout");
  EXPECT_EQ(port.Choices[0].Text, question);
  EXPECT_EQ(port.Choices[0].Buttons, (std::vector<std::string>{"Yes", "Save As", "Cancel"}));
  EXPECT_EQ(itemsOnDisk(), 1);
  EXPECT_EQ(second.Dirty, 1);
  EXPECT_TRUE(port.Status[1].empty());
  port.ChoiceAnswers = {0};  // Yes
  SaveLayout(second, port, Folder());
  EXPECT_EQ(itemsOnDisk(), 2);
  EXPECT_EQ(second.Dirty, 0);
  SaveLayout(second, port, Folder());  // its own save is no other program's change
  EXPECT_EQ(port.Choices.size(), 2u);

  // The first editor's next save asks; Save As keeps the other's file and takes a new name.
  port.ChoiceAnswers = {1};
  port.FileAnswer = LayoutPath("mine.dat");
  Refresh refresh = SaveLayout(first, port, Folder());
  EXPECT_EQ(port.Choices.size(), 3u);
  EXPECT_EQ(first.FileName, LayoutPath("mine.dat"));
  EXPECT_TRUE(refresh & kRefreshCaption);
  EXPECT_EQ(itemsOnDisk(), 2);
  EXPECT_EQ(port.Status[1], "Layout saved as:  " + LayoutPath("mine.dat"));

  // The question before New saves the same way, and Cancel there keeps the changes and the layout.
  AddDrawnItem(second, settings, kShapeCircle, {0, 0, 10, 10});
  std::string error;
  ASSERT_TRUE(common::WriteFileAtomically(file, EncodeLayoutFile(first.Items, first.ItemCount, 0), error));
  port.Answers = {MessageAnswer::Yes};
  port.ChoiceAnswers = {2};
  NewLayout(second, port, pictures, Folder());
  EXPECT_EQ(port.Choices.size(), 4u);
  EXPECT_EQ(second.ItemCount, 3);
  EXPECT_EQ(second.Dirty, 1);
  EXPECT_EQ(itemsOnDisk(), 1);
}

// A layout opened, then changed on disk by another program: Save and Save As onto it ask; a file
// only touched, or saved again with the same bytes, does not count as changed.
TEST_F(FileCommands, ALayoutChangedOnDiskAfterOpenIsNotOverwrittenSilently) {
  AddBoxes(2);
  doc.FileName = LayoutPath("room.dat");
  SaveLayout(doc, port, Folder());
  LayoutDocument opened;
  port.FileAnswer = LayoutPath("room.dat");
  OpenLayout(opened, port, pictures, Folder());
  ASSERT_EQ(opened.ItemCount, 2);
  const auto time = std::filesystem::last_write_time(LayoutPath("room.dat"));
  std::filesystem::last_write_time(LayoutPath("room.dat"), time + std::chrono::seconds(3));
  SaveLayout(opened, port, Folder());
  EXPECT_TRUE(port.Choices.empty());

  doc.Items[1].X1 = 7;  // the same size, other bytes, the same time
  SaveLayout(doc, port, Folder());
  std::filesystem::last_write_time(LayoutPath("room.dat"), time);
  port.FileAnswer = LayoutPath("room.dat");
  SaveLayoutAs(opened, port, Folder());
  ASSERT_EQ(port.Choices.size(), 1u);
  EXPECT_EQ(port.Choices[0].Text,
            LayoutPath("room.dat") + " was changed by another program since it was opened. Overwrite it?");
  port.ChoiceAnswers = {0};
  SaveLayoutAs(opened, port, Folder());
  const common::Result<LayoutFileContents> contents = ReadLayoutFile(LayoutPath("room.dat"));
  ASSERT_TRUE(contents.Ok()) << contents.Reason();
  EXPECT_EQ(contents->Items[1].X1, opened.Items[1].X1);
}

// Save As or Save Selected Items As onto a layout that another running editor on the folder has
// open asks first. A record whose editor has ended (its lock is free) counts for nothing and goes.
TEST_F(FileCommands, SavingOntoALayoutAnotherEditorHasOpenAsks) {
#if defined(_WIN32)
  GTEST_SKIP() << "the records of open layouts are locked with flock, which Windows lacks";
#else
  AddBoxes(1);
  const std::string shared = LayoutPath("shared.dat");
  WriteBytes(shared, EncodeLayoutFile(doc.Items, 1, 0));
  std::filesystem::create_directories(kOpenLayoutsFolder);
  const std::filesystem::path record = Folder() / kOpenLayoutsFolder / "1.txt";
  WriteBytes(record, "layouts/../layouts/shared.dat");  // another editor's name for the same file
  const int otherEditor = ::open(record.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(otherEditor, LOCK_EX), 0);
  const std::string question = shared + " is open in another Roomvale. Overwrite it?";

  AddBoxes(1);
  port.FileAnswer = shared;
  port.ChoiceAnswers = {1, 2};  // Save As: the dialog again, then Cancel
  SaveLayoutAs(doc, port, Folder());
  ASSERT_EQ(port.Choices.size(), 2u);
  EXPECT_EQ(port.Choices[0].Text, question);
  ASSERT_EQ(port.FileRequests.size(), 2u);
  EXPECT_EQ(port.FileRequests[1].FileName, shared);
  SaveSelectedItemsAs(doc, port, Folder());
  EXPECT_EQ(port.Choices.size(), 3u);
  EXPECT_NE(doc.FileName, shared);
  EXPECT_EQ(std::filesystem::file_size(shared), 2u * 320u);  // untouched
  port.ChoiceAnswers = {0};
  SaveLayoutAs(doc, port, Folder());
  EXPECT_EQ(doc.FileName, shared);
  EXPECT_EQ(std::filesystem::file_size(shared), 3u * 320u);

  EXPECT_TRUE(LayoutOpenInAnotherEditor(Folder(), shared));
  ::close(otherEditor);  // that editor has ended
  EXPECT_FALSE(LayoutOpenInAnotherEditor(Folder(), shared));
  EXPECT_FALSE(std::filesystem::exists(record));
#endif
}

// This editor's own record: locked while kept, following FileName, never counted as another editor.
TEST_F(FileCommands, AnEditorsOwnRecordNamesItsLayoutWhileItRuns) {
#if defined(_WIN32)
  GTEST_SKIP() << "the records of open layouts are locked with flock, which Windows lacks";
#else
  WriteBytes(LayoutPath("a.dat"), "");
  const std::filesystem::path file = Folder() / kOpenLayoutsFolder / (std::to_string(::getpid()) + ".txt");
  {
    OpenLayoutRecord record;
    record.Record(Folder(), "layouts/a.dat");
    EXPECT_EQ(common::ReadWholeFile(file).value_or(""), LayoutPath("a.dat"));
    const int probe = ::open(file.c_str(), O_RDONLY);
    EXPECT_NE(::flock(probe, LOCK_SH | LOCK_NB), 0);  // held: a running editor's record
    ::close(probe);
    EXPECT_FALSE(LayoutOpenInAnotherEditor(Folder(), LayoutPath("a.dat")));
    record.Record(Folder(), LayoutPath("b.dat"));
    EXPECT_EQ(common::ReadWholeFile(file).value_or(""), LayoutPath("b.dat"));
  }
  EXPECT_FALSE(std::filesystem::exists(file));
#endif
}

// A session file refused at start is kept aside (the last one) and named; a damaged removed item
// costs only itself, and the message says how many went.
TEST_F(FileCommands, ARefusedSessionIsKeptAndDamagedUndoItemsAreDropped) {
  for (const char* damaged : {"broken once", "broken twice"}) {
    WriteBytes(kSessionFile, damaged);
    LayoutDocument fresh;
    Refresh refresh = kRefreshNone;
    EXPECT_FALSE(RestoreSession(fresh, port, pictures, refresh));
    ASSERT_FALSE(port.Messages.empty());
    EXPECT_NE(port.Messages.back().Text.find("tempfiles/session.refused.dat"), std::string::npos)
        << port.Messages.back().Text;
    EXPECT_EQ(common::ReadWholeFile(kRefusedSessionFile).value_or(""), damaged);
    EXPECT_FALSE(std::filesystem::exists(kSessionFile));
  }

  AddBoxes(2, 3);
  doc.Items[3].ScaleFactor = 0;
  doc.Items[5].ScaleFactor = -4;
  doc.FileName = LayoutPath("kitchen.dat");
  ASSERT_TRUE(SaveSession(doc, port));
  port.Messages.clear();
  LayoutDocument restored;
  restored.FileName = LayoutPath("kitchen.dat");
  Refresh refresh = kRefreshNone;
  ASSERT_TRUE(RestoreSession(restored, port, pictures, refresh));
  EXPECT_EQ(restored.ItemCount, 2);
  ASSERT_EQ(restored.Items.size(), 4u);
  EXPECT_EQ(Desc(restored.Items[3]), "D");
  ASSERT_EQ(port.Messages.size(), 1u);
  EXPECT_EQ(port.Messages[0].Caption, "Restore Session");
  EXPECT_NE(port.Messages[0].Text.find("2 removed items of the undo stack"), std::string::npos)
      << port.Messages[0].Text;
}

}  // namespace
}  // namespace editor
