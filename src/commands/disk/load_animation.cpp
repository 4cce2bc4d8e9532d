// Loading an animation:
//   1. read the catalogue afresh: a missing one lists nothing; a damaged or unreadable one is
//      refused; tool mode adds the folder's animations that it does not list;
//   2. no names: "There Are No Animations" / "To Load", back to the toolbar;
//   3. the load chooser "Load As:" steps loadChoice through the names (Esc: back to the toolbar);
//   4. the name must be a plain file name; its file is found, read whole and checked, and any fault
//      is refused with the screen as it was;
//   5. close the toolbar, put the image into the graphics memory, show "Animation Loaded";
//   6. the drawing loop.
// A file named on the command line goes through steps 4 and 5 on the work screen, by its own name
// and without the catalogue.
#include "commands/disk/load_animation.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"
#include "dialogs/refusal_box.h"
#include "editor/editor_place.h"
#include "encoding/ascii_case.h"
#include "files/animation_file.h"
#include "files/catalogue_file.h"
#include "layout/dialog_geometry.h"
#include "machine/graphics_memory.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

namespace {

DialogOutcome runLoadChooser(Editor& editor, const NameList& names) {
  const int count = static_cast<int>(names.size());
  openMessageBox(editor, kRightBoxInside, kBoxBorder, kChooserKeys,
                 {{kBoxTextRow, kNameLabelColumn, "Load As:"}});
  const Chooser chooser{
      .step = [count](int choice,
                      const KeyString& key) { return choiceAfterKey(choice, count, key); },
      .erase =
          [&](int) {
            editor.display().writeText(kBoxTextRow, kNameFirstColumn,
                                       std::string(kNameLetters, ' '));
          },
      .show =
          [&](int choice) {
            // A choice left above the count by a shortened catalogue shows an empty field.
            if (choice < 1 || choice > count) return;
            const std::string_view name = names[static_cast<std::size_t>(choice - 1)];
            editor.display().writeText(kBoxTextRow, kNameFirstColumn, name.substr(0, kNameLetters));
            showBoxValue(editor, kChooserKeys, "Load As:", name.substr(0, kNameLetters));
          },
      .pointed = pickShownValueInside(kRightBoxInside),
  };
  const DialogOutcome outcome = runChooser(editor, editor.state.loadChoice, chooser);
  if (outcome != DialogOutcome::HostStopped) closeMessageBox(editor, kRightBoxInside);
  return outcome;
}

// What the user is told when the animation cannot be put on the screen.
DiskMessage loadRefusal(const Problem& problem) {
  switch (problem.cause) {
    case Cause::Missing:
      return kAnimationMissing;
    case Cause::Damaged:
      return kAnimationDamaged;
    default:
      return kAnimationUnreadable;
  }
}

// The name a file opened by name is known by: without its ".cwl", in any case.
std::string_view animationNameOf(std::string_view fileName) {
  const std::size_t extension = kAnimationExtension.size();
  if (fileName.size() > extension &&
      equalIgnoringAsciiCase(fileName.substr(fileName.size() - extension), kAnimationExtension)) {
    return fileName.substr(0, fileName.size() - extension);
  }
  return fileName;
}

WaitEnd showImage(Editor& editor, std::span<const std::uint8_t> image, std::string_view name) {
  // Only the bytes the file supplied are replaced; the rest of the screen stays as it now is, and
  // with it whatever is unsaved there: only a file that fills the memory is what the picture is.
  editor.graphics().memory().load(image);
  if (image.size() == kImageBytes) {
    // The journal hears of it before the user does, as a save's does.
    editor.history.markClean(name);
    settleHistory(editor, StepKind::Whole);
  }
  return showTimedMessageBox(editor, kLoadedBoxInside, kBoxBorder,
                             {{kMiddleBoxRow, kMiddleBoxColumn, "Animation Loaded"}});
}

// The folder's animations that the catalogue does not list (by name in either case), after its
// names, so that a file copied or opened into the folder can be loaded too.
void addFolderAnimations(NameList& names, DiskFiles& files) {
  std::vector<std::string> unlisted = folderAnimationNames(files);
  if (unlisted.empty()) return;
  std::set<std::string, std::less<>> listed;
  for (const std::string_view name : names) {
    std::string lower = lowerAscii(name);
    if (std::binary_search(unlisted.begin(), unlisted.end(), lower))
      listed.insert(std::move(lower));
  }
  for (const std::string& name : unlisted) {
    if (!listed.contains(name)) names.push_back(name);
  }
}

Ending refuse(Editor& editor, const DiskMessage& message) {
  return showRefusal(editor, message) == WaitEnd::Waited ? Ending::ResumeToolbar
                                                         : Ending::HostStopped;
}

}  // namespace

int choiceAfterKey(int loadChoice, int count, const KeyString& key) {
  return stepWithWrap(loadChoice, key, 1, count);
}

Ending loadAnimation(Editor& editor, DiskFiles& files) {
  Result<CatalogueFile> catalogue = openCatalogue(files);
  if (!catalogue) {
    return refuse(editor, catalogue.problem().cause == Cause::Damaged ? kCatalogueDamagedOnLoad
                                                                      : kCatalogueUnreadableOnLoad);
  }
  NameList& names = catalogue->names;
  if (editor.rules().loadListsFolder) addFolderAnimations(names, files);
  if (names.empty()) return refuse(editor, kNothingToLoad);

  const DialogOutcome chosen = runLoadChooser(editor, names);
  if (chosen != DialogOutcome::Accepted) return endingUnlessStopped(chosen, Ending::ResumeToolbar);
  const std::string name(names[static_cast<std::size_t>(editor.state.loadChoice - 1)]);
  if (!isPlainFileName(name)) return refuse(editor, kNameNotPlain);
  const std::optional<std::string> fileName = findAnimationFile(files, name);
  if (!fileName) return refuse(editor, kAnimationMissing);
  const Result<std::vector<std::uint8_t>> image = readAnimationFile(files, *fileName);
  if (!image) return refuse(editor, loadRefusal(image.problem()));

  closeToolbar(editor);
  return showImage(editor, *image, name) == WaitEnd::Waited ? Ending::DrawingLoop
                                                            : Ending::HostStopped;
}

WaitEnd openAnimationFile(Editor& editor, DiskFiles& files, const std::string& fileName) {
  const Result<std::vector<std::uint8_t>> image = readAnimationFile(files, fileName);
  if (!image) return showRefusal(editor, loadRefusal(image.problem()));
  return showImage(editor, *image, animationNameOf(fileName));
}

}  // namespace celwheel
