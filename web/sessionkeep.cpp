// The plotter's session between the program and the page: what the page
// offers at start, and the session handed over as it changes.
#include "web/sessionkeep.h"

#include <emscripten.h>

#include "cli/pagesession.h"

namespace {

// What session.js offers at start.
enum SessionSource { OpenedName = 0, OpenedText = 1, KeptText = 2 };

// clang-format off
EM_JS(int, WebSessionSourceLength, (int which), {
  var text = Module['keptSession'] ? Module['keptSession'].source(which) : null;
  return typeof text === 'string' ? lengthBytesUTF8(text) : -1;
});
EM_JS(void, WebSessionSourceCopy, (int which, char* out, int size), {
  stringToUTF8(Module['keptSession'].source(which), out, size);
});
EM_JS(void, WebSessionNote, (const char* text), {
  if (Module['keptSession']) Module['keptSession'].note(UTF8ToString(text));
});
EM_JS(void, WebSessionChanged, (const char* lesson, const char* query, const char* functions, const char* view), {
  if (Module['keptSession'])
    Module['keptSession'].changed(UTF8ToString(lesson), UTF8ToString(query), UTF8ToString(functions),
                                  UTF8ToString(view));
});
// clang-format on

// The page's text of a source; false when it offers none.
bool SourceText(SessionSource which, std::string& text) {
  const int length = WebSessionSourceLength(which);
  if (length < 0) return false;
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  WebSessionSourceCopy(which, buffer.data(), length + 1);
  buffer.resize(static_cast<size_t>(length));
  text = buffer;
  return true;
}

}  // namespace

void StartFromPageSession(const std::vector<std::string>& args, PlotterStart& start) {
  PageSessionSources sources;
  sources.Opened = SourceText(OpenedText, sources.OpenedText);
  if (sources.Opened) SourceText(OpenedName, sources.OpenedName);
  sources.Kept = SourceText(KeptText, sources.KeptText);
  std::string notes;
  for (const std::string& line : ChoosePageStart(args, sources, start)) {
    if (!notes.empty()) notes += "\n";
    notes += line;
  }
  if (!notes.empty()) WebSessionNote(notes.c_str());
}

void PlotterMainKeepingSession(const PlotterStart& start) {
  PlotterMainHandingOver(start, [](const SessionTexts& t) {
    std::string functions;
    for (const std::string& f : t.Functions) {
      if (!functions.empty()) functions += "\n";
      functions += f;
    }
    WebSessionChanged(t.Lesson.c_str(), t.Query.c_str(), functions.c_str(), t.View.c_str());
  });
}
