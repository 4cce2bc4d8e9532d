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
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"
#include "dialogs/refusal_box.h"
#include "files/catalogue_file.h"
#include "formats/screen_image.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

namespace {

DialogOutcome runLoadChooser(Editor& editor, const NameList& names) {
  const int count = static_cast<int>(names.size());
  openMessageBox(editor, kLoadChooserInside, kBoxBorder, kChooserKeys,
                 {{kChooserRow, 23, "Load As:"}});
  const Chooser chooser{
      .step = [count](int choice,
                      const KeyString& key) { return choiceAfterKey(choice, count, key); },
      .erase = [&](int) { editor.display().writeText(kChooserRow, kChooserColumn, "        "); },
      .show =
          [&](int choice) {
            // A choice left above the count by a shortened catalogue shows an empty field.
            if (choice < 1 || choice > count) return;
            const std::string_view name = names[static_cast<std::size_t>(choice - 1)];
            editor.display().writeText(kChooserRow, kChooserColumn, name.substr(0, kChooserWidth));
          },
  };
  const DialogOutcome outcome = runChooser(editor, editor.state.loadChoice, chooser);
  if (outcome != DialogOutcome::HostStopped) closeMessageBox(editor, kLoadChooserInside);
  return outcome;
}

// The screen image file, read and checked whole, or what to tell the user instead.
std::variant<DecodedScreenImage, DiskMessage> readImageFile(Editor& editor, DiskFiles& files,
                                                            const std::string& fileName) {
  const FileContents contents = files.read(fileName, kScreenImageFileBytes, PastLimit::Cut);
  if (contents.fault == FileFault::Missing) return kAnimationMissing;
  if (contents.fault != FileFault::None) return kAnimationUnreadable;
  ScreenImageResult result = decodeScreenImage(contents.bytes, editor.graphics().memory().bytes());
  if (result.error != ScreenImageError::None) return kAnimationDamaged;
  return result.decoded;
}

// The image of the chosen name, or what to tell the user instead.
std::variant<DecodedScreenImage, DiskMessage> readAnimation(Editor& editor, DiskFiles& files,
                                                            const std::string& name) {
  if (!isPlainFileName(name)) return kNameNotPlain;
  const std::optional<std::string> fileName = findAnimationFile(files, name);
  if (!fileName) return kAnimationMissing;
  return readImageFile(editor, files, *fileName);
}

// The name a file opened by name is known by: without its ".cwl", in any case.
std::string_view animationNameOf(std::string_view fileName) {
  const std::size_t extension = kAnimationExtension.size();
  if (fileName.size() > extension) {
    const std::string_view tail = fileName.substr(fileName.size() - extension);
    if (std::equal(tail.begin(), tail.end(), kAnimationExtension.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      return fileName.substr(0, fileName.size() - extension);
    }
  }
  return fileName;
}

// False when the host stopped during the loaded box.
bool showImage(Editor& editor, const DecodedScreenImage& decoded, std::string_view name) {
  // Only the bytes the file supplied are replaced; the rest of the screen stays as it now is.
  std::copy_n(decoded.image.begin(), decoded.loadedBytes,
              editor.graphics().memory().bytes().begin());
  editor.history.markClean(name);
  return showTimedMessageBox(editor, kLoadedBoxInside, kBoxBorder, {{13, 13, "Animation Loaded"}});
}

std::string folded(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// The folder's animations that the catalogue does not list (by name in either case), after its
// names, so that a file copied or opened into the folder can be loaded too.
void addFolderAnimations(NameList& names, DiskFiles& files) {
  std::vector<std::string> unlisted = folderAnimationNames(files);
  if (unlisted.empty()) return;
  std::set<std::string, std::less<>> listed;
  for (const std::string_view name : names) {
    std::string lower = folded(name);
    if (std::binary_search(unlisted.begin(), unlisted.end(), lower))
      listed.insert(std::move(lower));
  }
  for (const std::string& name : unlisted) {
    if (!listed.contains(name)) names.push_back(name);
  }
}

Ending refuse(Editor& editor, const DiskMessage& message) {
  return showRefusal(editor, message) ? Ending::ResumeToolbar : Ending::HostStopped;
}

}  // namespace

int choiceAfterKey(int loadChoice, int count, const KeyString& key) {
  return stepWithWrap(loadChoice, key, 1, count);
}

Ending loadAnimation(Editor& editor, DiskFiles& files) {
  CatalogueFile catalogue = openCatalogue(files);
  if (catalogue.state == CatalogueState::Damaged) return refuse(editor, kCatalogueDamagedOnLoad);
  if (catalogue.state == CatalogueState::Unreadable) {
    return refuse(editor, kCatalogueUnreadableOnLoad);
  }
  NameList& names = catalogue.names;
  if (editor.rules().loadListsFolder) addFolderAnimations(names, files);
  if (names.empty()) return refuse(editor, kNothingToLoad);

  const DialogOutcome chosen = runLoadChooser(editor, names);
  if (chosen != DialogOutcome::Accepted) return endingUnlessStopped(chosen, Ending::ResumeToolbar);
  const std::string name(names[static_cast<std::size_t>(editor.state.loadChoice - 1)]);
  auto animation = readAnimation(editor, files, name);
  if (const auto* message = std::get_if<DiskMessage>(&animation)) return refuse(editor, *message);

  closeToolbar(editor);
  return showImage(editor, std::get<DecodedScreenImage>(animation), name) ? Ending::DrawingLoop
                                                                          : Ending::HostStopped;
}

bool openAnimationFile(Editor& editor, DiskFiles& files, const std::string& fileName) {
  auto animation = readImageFile(editor, files, fileName);
  if (const auto* message = std::get_if<DiskMessage>(&animation)) {
    return showRefusal(editor, *message);
  }
  return showImage(editor, std::get<DecodedScreenImage>(animation), animationNameOf(fileName));
}

}  // namespace celwheel
