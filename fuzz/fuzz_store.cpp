// Coverage-guided fuzzing of opening a progress file: any bytes on the disk
// are read, moved aside or refused, never a crash, and a store that opens
// takes a save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = [] {
    engine::Log::get().toNowhere();
    std::string pattern = (fs::temp_directory_path() / "switchback-fuzz-XXXXXX").string();
    return fs::path(::mkdtemp(pattern.data()));
  }();
  const fs::path file = dir / "progress.db";
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::string error;
  if (auto store = engine::SqliteStore::open(file, &error)) {
    store->getInt("Coin");
    store->setInt("Coin", store->getInt("Coin") + 1);
  } else if (error.empty()) {
    __builtin_trap();  // refused with nothing said
  }
  return 0;
}
