/*
 * Checks small engine services from the game's side: which links may leave the game, how ad
 * requests are kept, and how long a back-key press lasts. The link filter is called directly; the
 * other tests build a TestEngine, act through its runtime and read back recorded state, log lines
 * or warnings. An opener that merely records stands in where a link would start a program.
 */
#include <gtest/gtest.h>

#include "engine/services/url_opener.h"
#include "test_engine.h"

namespace enginetest {
namespace {

TEST(Url, OnlyPlainWebLinksLeaveTheGame) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/?id=com.game&x=1", true},
      {"HTTPS://example.org", false},  // not what the game's links look like
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org", false},
      {"", false},
  };
  // The URL is streamed out because every row shares this one assertion.
  for (const Case& c : cases) EXPECT_EQ(engine::isOpenableUrl(c.url), c.openable) << c.url;
}

// Records what would have been opened instead of starting a program.
class RecordingOpener : public engine::UrlOpener {
 public:
  // Holding a reference lets the test read the list after the opener has been moved into the app.
  explicit RecordingOpener(std::vector<std::string>& out) : out_(out) {}
  bool open(const std::string& url) override {
    out_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& out_;
};

TEST(Url, RefusedLinksAreNotHandedToTheOpener) {
  TestEngine e;
  std::vector<std::string> opened;
  e.rt.app().setUrlOpener(std::make_unique<RecordingOpener>(opened));
  e.rt.app().openUrl("https://example.org/store");
  e.rt.app().openUrl("file:///etc/passwd");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/store"}));
  EXPECT_EQ(e.rt.app().lastUrl(), "https://example.org/store");
  // Two calls but one warning: the refusal is reported, the accepted link is not.
  EXPECT_EQ(e.warnings().size(), 1u);
}

TEST(Ads, RequestsAreKeptInOrderAndLogged) {
  TestEngine e;
  e.rt.ads().request(engine::AdRequest::HideAll);
  e.rt.ads().request(engine::AdRequest::ShowTopLeft);
  ASSERT_EQ(e.rt.ads().all().size(), 2u);
  EXPECT_EQ(e.rt.ads().all()[1], engine::AdRequest::ShowTopLeft);
  EXPECT_TRUE(engine::Log::get().contains("ads: hide all"));
  EXPECT_TRUE(engine::Log::get().contains("ads: show top-left"));
}

TEST(BackKey, IsDownForOneFrameOnly) {
  TestEngine e;
  auto& probe = e.spawn("P").addComponent<Probe>();
  int seen = 0;
  probe.onHook = [&](Probe&, const char* hook) {
    if (std::string(hook) == "update" && engine::input().backDown) ++seen;
  };
  // Set once, then three frames run. If the engine did not clear the flag after a frame, the count
  // would be 3.
  e.rt.input().backDown = true;
  e.frames(3);
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace enginetest
