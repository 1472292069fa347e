#include "engine/scene/yaml_document.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>

#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

SourcePos positionOf(const YAML::Mark& m, int file) {
  if (m.is_null() || m.line < 0 || m.column < 0) return {1, 1, file};
  return {m.line + 1, m.column + 1, file};
}

// Notes where documents start, ignoring everything in them.
class DocumentCounter : public YAML::EventHandler {
 public:
  std::vector<YAML::Mark> starts;

  void OnDocumentStart(const YAML::Mark& mark) override { starts.push_back(mark); }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

}  // namespace

std::optional<YAML::Node> loadYamlDocument(std::string_view text, ErrorLog& log, int file) {
  // The YAML reader takes a NUL for the end of the text, and would read only
  // what comes before it: a file with one is not text, wherever it is.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    const std::string_view before = text.substr(0, nul);
    const int line = 1 + int(std::count(before.begin(), before.end(), '\n'));
    const auto lineStart = before.rfind('\n');
    const int column = int(nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
    log.add({line, column, file}, "a NUL byte: a scene file is text");
    return std::nullopt;
  }
  std::string copy(text);
  try {
    // Documents are counted with a loop of our own: the YAML reader's own
    // all-documents loop never ends on a stray ',' at the top level, which
    // it reads as endless empty documents without moving on.
    std::istringstream in(copy);
    YAML::Parser parser(in);
    DocumentCounter counter;
    while (counter.starts.size() < 2 && parser.HandleNextDocument(counter)) {
    }
    if (counter.starts.size() >= 2) {
      // A second document that starts where the first did is that stuck loop.
      bool stuck = counter.starts[1].pos == counter.starts[0].pos;
      log.add(positionOf(counter.starts[1], file),
              stuck ? "YAML syntax error: unexpected text at the top level"
                    : "a scene file holds one YAML document, this is a second");
      return std::nullopt;
    }
    return YAML::Load(copy);
  } catch (const YAML::DeepRecursion& e) {
    log.add(positionOf(e.mark, file), "YAML nested too deeply");
  } catch (const YAML::Exception& e) {
    log.add(positionOf(e.mark, file), "YAML syntax error: " + printable(e.msg));
  }
  return std::nullopt;
}

}  // namespace engine::scene
