#pragma once
// Empty directories of their own for tests that write files, removed again when the test ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace celwheel::testing {

// A new empty directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    // A name nobody else has, made with create_directory, which fails on one that exists.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const auto name = "celwheel-test-" + std::to_string(random()) + std::to_string(random());
      std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) path_ = std::move(candidate);
    }
    if (path_.empty()) ADD_FAILURE() << "cannot make a temporary directory";
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A temporary directory that is the process's current directory while this lives.
class InTemporaryDirectory {
 public:
  InTemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory_.path());
  }
  ~InTemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InTemporaryDirectory(const InTemporaryDirectory&) = delete;
  InTemporaryDirectory& operator=(const InTemporaryDirectory&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return directory_.path(); }

 private:
  std::filesystem::path previous_;
  TemporaryDirectory directory_;  // made after previous_ is taken, removed after leaving it
};

// A fixture that runs each test in an empty directory of its own, the program's current directory.
class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { directory_ = std::make_unique<InTemporaryDirectory>(); }
  void TearDown() override { directory_.reset(); }

  [[nodiscard]] const std::filesystem::path& directory() const { return directory_->path(); }

  // The names in the directory, sorted: shows stray temporary files too.
  static std::vector<std::string> directoryNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::unique_ptr<InTemporaryDirectory> directory_;
};

}  // namespace celwheel::testing
