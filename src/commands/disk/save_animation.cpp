// Saving an animation (tool mode first asks before replacing an existing file):
//   1. compose the picture off screen: the work screen with the toolbar's strip put back;
//   2. write NAME.cwl atomically; if that fails nothing has changed: refuse, back to the toolbar;
//   3. read the catalogue (a missing one lists nothing; a damaged or unreadable one is kept as is),
//      append a new name and rewrite it atomically under the name it was found with; this comes
//      after the picture, so the catalogue never lists a picture that was not written;
//   4. close the toolbar and mark the history clean, so that the journal says so before the user
//      is told; then show "Animation Saved", or why the catalogue was not updated;
//   5. the drawing loop.
#include "commands/disk/save_animation.h"

#include "dialogs/confirmation_prompt.h"
#include "dialogs/message_box.h"
#include "dialogs/refusal_box.h"
#include "editor/editor_place.h"
#include "files/animation_file.h"
#include "files/catalogue_file.h"
#include "layout/dialog_geometry.h"
#include "toolbar/toolbar_drawing.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

namespace {

// What the screen will show once the toolbar is closed, without closing it yet.
GraphicsMemory pictureWithoutToolbar(Editor& editor) {
  GraphicsMemory picture = editor.graphics().memory();
  Graphics(picture).put(kToolbarArea.topLeft(), editor.buffers.toolbarSave, PutAction::Replace);
  return picture;
}

// What the user is told when the picture is written but its name is not listed.
DiskMessage listingRefusal(const Problem& problem) {
  switch (problem.cause) {
    case Cause::Damaged:
      return kCatalogueDamagedOnSave;
    case Cause::Unreadable:
      return kCatalogueUnreadableOnSave;
    case Cause::DiskFull:
      return kCatalogueDiskFull;
    default:
      return kCatalogueCannotWrite;
  }
}

}  // namespace

std::optional<Ending> replacingDeclined(Editor& editor, DiskFiles& files,
                                        const std::string& animationName) {
  if (!editor.rules().asksBeforeReplacing) return std::nullopt;
  if (!files.find(animationName + std::string(kAnimationExtension))) return std::nullopt;
  const Confirmation answer = confirm(editor, kReplacePromptInside, kReplaceQuestionColumn,
                                      "Replace Existing Animation? Yes");
  if (!answer.yes()) return endingUnlessStopped(answer.outcome, Ending::ResumeToolbar);
  closeMessageBox(editor, kReplacePromptInside);
  return std::nullopt;
}

Ending saveAnimation(Editor& editor, DiskFiles& files, const std::string& animationName) {
  const std::string imageName = animationName + std::string(kAnimationExtension);
  const std::string fileName = files.find(imageName).value_or(imageName);
  if (const Result<void> written =
          writeAnimationFile(files, fileName, pictureWithoutToolbar(editor));
      !written) {
    const WaitEnd shown = showRefusal(
        editor, written.problem().cause == Cause::DiskFull ? kSaveDiskFull : kSaveCannotWrite);
    return shown == WaitEnd::Waited ? Ending::ResumeToolbar : Ending::HostStopped;
  }
  const Result<void> listed = listName(files, animationName);

  closeToolbar(editor);
  editor.history.markClean(animationName);
  settleHistory(editor, StepKind::Whole);
  const WaitEnd shown =
      !listed ? showRefusal(editor, listingRefusal(listed.problem()))
              : showTimedMessageBox(editor, kSavedBoxInside, kBoxBorder,
                                    {{kMiddleBoxRow, kMiddleBoxColumn, "Animation Saved"}});
  return shown == WaitEnd::Waited ? Ending::DrawingLoop : Ending::HostStopped;
}

}  // namespace celwheel
