// Saving an animation (tool mode first asks before replacing an existing file):
//   1. compose the picture off screen: the work screen with the toolbar's strip put back;
//   2. write NAME.cwl atomically; if that fails nothing has changed: refuse, back to the toolbar;
//   3. read the catalogue (a missing one lists nothing; a damaged or unreadable one is kept as is),
//      append a new name and rewrite it atomically under the name it was found with; this comes
//      after the picture, so the catalogue never lists a picture that was not written;
//   4. close the toolbar and show "Animation Saved", or why the catalogue was not updated;
//   5. the drawing loop.
#include "commands/disk/save_animation.h"

#include "dialogs/confirmation_prompt.h"
#include "dialogs/message_box.h"
#include "dialogs/refusal_box.h"
#include "files/catalogue_file.h"
#include "formats/screen_image.h"
#include "toolbar/toolbar_drawing.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

namespace {

// What the screen will show once the toolbar is closed, without closing it yet.
ImageBytes pictureWithoutToolbar(Editor& editor) {
  GraphicsMemory picture = editor.graphics().memory();
  Graphics(picture).put(kToolbarArea.topLeft(), editor.buffers.toolbarSave, PutAction::Replace);
  return picture.bytes();
}

// The catalogue step; nullopt when the name is listed afterwards.
std::optional<DiskMessage> listingProblem(DiskFiles& files, const std::string& animationName) {
  switch (listName(files, animationName)) {
    case Listing::Listed:
      return std::nullopt;
    case Listing::Damaged:
      return kCatalogueDamagedOnSave;
    case Listing::Unreadable:
      return kCatalogueUnreadableOnSave;
    case Listing::DiskFull:
      return kCatalogueDiskFull;
    case Listing::Unwritable:
      return kCatalogueCannotWrite;
  }
  return kCatalogueCannotWrite;
}

}  // namespace

std::optional<Ending> replacingDeclined(Editor& editor, DiskFiles& files,
                                        const std::string& animationName) {
  if (!editor.rules().asksBeforeReplacing) return std::nullopt;
  if (!files.find(animationName + std::string(kAnimationExtension))) return std::nullopt;
  const Confirmation answer =
      confirm(editor, kReplacePromptInside, 9, "Replace Existing Animation? Yes");
  if (!answer.yes()) return endingUnlessStopped(answer.outcome, Ending::ResumeToolbar);
  closeMessageBox(editor, kReplacePromptInside);
  return std::nullopt;
}

Ending saveAnimation(Editor& editor, DiskFiles& files, const std::string& animationName) {
  const std::string imageName = animationName + std::string(kAnimationExtension);
  const std::string fileName = files.find(imageName).value_or(imageName);
  const auto image = encodeScreenImage(pictureWithoutToolbar(editor));
  const FileFault imageFault = files.write(fileName, image);
  if (imageFault != FileFault::None) {
    const bool running =
        showRefusal(editor, imageFault == FileFault::DiskFull ? kSaveDiskFull : kSaveCannotWrite);
    return running ? Ending::ResumeToolbar : Ending::HostStopped;
  }
  editor.history.markClean(animationName);
  const std::optional<DiskMessage> catalogueProblem = listingProblem(files, animationName);

  closeToolbar(editor);
  const bool running = catalogueProblem ? showRefusal(editor, *catalogueProblem)
                                        : showTimedMessageBox(editor, kSavedBoxInside, kBoxBorder,
                                                              {{13, 13, "Animation Saved"}});
  return running ? Ending::DrawingLoop : Ending::HostStopped;
}

}  // namespace celwheel
