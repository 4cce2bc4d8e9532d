#pragma once
// The one reader and writer of an animation's screen image file: loading, saving, opening a file
// at start, export and import all go through these.
#include <cstdint>
#include <string>
#include <vector>

#include "files/disk_files.h"
#include "machine/graphics_memory.h"
#include "result/result.h"

namespace celwheel {

// A PNG or GIF picture under an animation's name: read as any other file (the editor's way, which
// loads whatever bytes a sound header announces), or refused and named for what it is.
enum class PicturesAs { Animations, Refused };

// The image bytes the file `name` supplies, read and checked whole, for GraphicsMemory::load: only
// a regular file is read, and no more of it than a screen image can use. A problem is Missing,
// Unreadable or Damaged (or Refused, for a picture), its text a line naming the file ("cannot read
// NAME: no such file", "NAME is shorter than its header says").
Result<std::vector<std::uint8_t>> readAnimationFile(DiskFiles& files, const std::string& name,
                                                    PicturesAs pictures = PicturesAs::Animations);

// Writes `picture` as the screen image file `name`, whole or not at all. A problem is DiskFull or
// Unwritable.
Result<void> writeAnimationFile(DiskFiles& files, const std::string& name,
                                const GraphicsMemory& picture);

}  // namespace celwheel
