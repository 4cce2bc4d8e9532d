#pragma once
// A reel: the panel ranges of several animation files joined in order, so an animation can be
// longer than the fourteen panels of one screen. Every file is read and checked before a frame is
// cut, so a missing or damaged one stops the export before anything is written.
#include <string>
#include <vector>

#include "export/export_frames.h"
#include "files/disk_files.h"
#include "result/result.h"

namespace celwheel {

struct ReelFrame {
  IndexedFrame picture;
  std::string name;  // "FILE.cwl:PANEL", FILE without its folder; unique within the reel
};

// The frames one file gave: from..to, counted from 0 in the whole reel.
struct ReelTag {
  std::string name;  // the file's name without folder or extension
  int from = 0;
  int to = 0;
};

struct Reel {
  std::vector<ReelFrame> frames;
  std::vector<ReelTag> tags;
};

// The screens of the parts' files, in order; the first file that cannot be used is the problem,
// its text a line naming the file.
Result<std::vector<GraphicsMemory>> readReelScreens(DiskFiles& files,
                                                    const std::vector<ReelPart>& parts);

Reel cutReel(const std::vector<GraphicsMemory>& screens, const std::vector<ReelPart>& parts,
             const FixedTables& tables, PixelBlock block);

}  // namespace celwheel
