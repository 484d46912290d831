// The plotter's session between the program and the page: what the page
// offers at start, and the session handed over as it changes.
#include "web/sessionkeep.h"

#include <emscripten.h>

#include "cli/lesson.h"
#include "cli/pagesession.h"
#include "platform/backend.h"
#include "platform/resttask.h"
#include "plotter/shell/mainloop.h"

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

// The session the page was handed last.
struct HandedSession {
  bool Any = false;
  PlotterStart Last;
};

HandedSession Handed;

void HandOverSession() {
  const PlotterStart now = CurrentChoices();
  if (Handed.Any && SameLesson(now, Handed.Last)) return;
  Handed.Any = true;
  Handed.Last = now;
  std::string functions;
  for (const std::string& f : now.Functions) functions += (functions.empty() ? "" : "\n") + f;
  WebSessionChanged(LessonText(LessonSource{}, now).c_str(), SessionQuery(now).c_str(), functions.c_str(),
                    SessionViewText(now).c_str());
}

}  // namespace

void StartFromPageSession(const std::vector<std::string>& args, PlotterStart& start) {
  PageSessionSources sources;
  sources.Opened = SourceText(OpenedText, sources.OpenedText);
  if (sources.Opened) SourceText(OpenedName, sources.OpenedName);
  sources.Kept = SourceText(KeptText, sources.KeptText);
  std::string notes;
  for (const std::string& line : ChoosePageStart(args, sources, start)) notes += (notes.empty() ? "" : "\n") + line;
  if (!notes.empty()) WebSessionNote(notes.c_str());
}

void PlotterMainKeepingSession(const PlotterStart& start) {
  Handed = HandedSession{};
  SetRestTask(HandOverSession);
  try {
    PlotterMainWith(start);
  } catch (const ProgramExit&) {
    HandOverSession();
    throw;
  }
}
