// The words a page's live region says for a plotter session: the texts the
// program draws (the platform's Text hook, recorded by the headless
// backend) through the page's model of what is news.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/web/webwords.h"
#include "plotter/shell/messages.h"
#include "tests/plotter/plotter_support.h"
#include "tests/support/screentexts.h"

namespace {

// The news of the whole run, in one take.
std::vector<std::string> Words() {
  ScreenWords w;
  for (const ScreenText& t : HeadlessTexts()) NoteScreenText(w, t);
  return TakeWordTexts(w);
}

bool Has(const std::vector<std::string>& words, const std::string& text) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

TEST(ScreenWords, ASessionSaysThePromptTheTypedTextTheStatusAndTheResults) {
  Script s;
  s.Wait(5);
  ChooseMenu(s, MenuFunction, ItemCreate);
  TypeIntoBox(s, "sin(x)");
  s.Wait(200);
  ChooseMenu(s, MenuIntegral, ItemSimpson);
  Answer(s, {"0", "1", "4"});
  s.Wait(100).Click(420, 200, 1).Wait(50).Esc();
  RunResult r = RunPlotter(s);
  EXPECT_EQ(r.End, RunEnd::Exit);
  const std::vector<std::string> words = Words();
  EXPECT_TRUE(Has(words, Message(MsgFunctionPrompt)));
  EXPECT_TRUE(Has(words, "sin(x)"));  // the text typed, in its last form only
  EXPECT_FALSE(Has(words, "sin("));
  EXPECT_TRUE(Has(words, "f1(x) = sin(x)"));
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const std::string& w) {
    return w.rfind(Message(MsgIntegralIs) + "0.4596", 0) == 0;
  }));
  EXPECT_TRUE(Has(words, "3.015;1.185"));  // the right button's read-out
  // The axis labels and names are never words.
  for (const std::string& w : words) EXPECT_TRUE(WorthSaying(w)) << w;
  // The menu bar once, though every redraw draws it again.
  EXPECT_EQ(std::count(words.begin(), words.end(), "Function"), 1);
}

}  // namespace
