#include "export/reel.h"

#include <filesystem>
#include <set>

#include "files/animation_file.h"

namespace celwheel {

Result<std::vector<GraphicsMemory>> readReelScreens(DiskFiles& files,
                                                    const std::vector<ReelPart>& parts) {
  std::vector<GraphicsMemory> screens;
  screens.reserve(parts.size());
  for (const ReelPart& part : parts) {
    // The file is read as loading reads it; bytes a short length word leaves out stay 0, as on a
    // freshly cleared screen.
    const Result<std::vector<std::uint8_t>> image =
        readAnimationFile(files, part.file, PicturesAs::Refused);
    if (!image) return image.problem();
    screens.emplace_back().load(*image);
  }
  return screens;
}

Reel cutReel(const std::vector<GraphicsMemory>& screens, const std::vector<ReelPart>& parts,
             const FixedTables& tables, PixelBlock block) {
  Reel reel;
  std::set<std::string> names;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ReelPart& part = parts[i];
    const std::filesystem::path path(part.file);
    const std::string file = path.filename().string();
    const auto from = static_cast<int>(reel.frames.size());
    std::vector<IndexedFrame> pictures =
        panelFrames(screens.at(i), tables, part.firstPanel, part.lastPanel, block);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
      const std::string name = file + ":" + std::to_string(part.firstPanel + static_cast<int>(k));
      // A panel the reel shows again gets its count, so names stay keys of their own.
      std::string unique = name;
      for (int seen = 2; !names.insert(unique).second; ++seen) {
        unique = name + " #" + std::to_string(seen);
      }
      reel.frames.push_back({std::move(pictures[k]), std::move(unique)});
    }
    reel.tags.push_back({path.stem().string(), from, static_cast<int>(reel.frames.size()) - 1});
  }
  return reel;
}

}  // namespace celwheel
