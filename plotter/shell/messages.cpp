// The message table: every menu text, prompt and error message in English,
// Russian (stored as code page 866 bytes) and Russian in Latin letters.
#include "plotter/shell/messages.h"

#include "expr/expr.h"

#include <cstdint>

// Builds and serves a table of interface texts indexed by language and slot. FillMessages walks
// the constant rows, converts the Russian column with Utf8ToCp866 and stores each text cut to a
// fixed length; Message then picks the entry for the current Language. Language sits in the same
// record as the texts, so ResetMessages clears both, and FillMessages has to run again before
// Message returns anything but empty strings.
MessageTableRecord MessageTable;

// Each decoded sequence gives exactly one output byte, so the result's size is its length in
// characters. For example, Ф arrives as D0 A4, decodes to 0x424 and becomes 0x80 + 0x14 = 0x94.
std::string Utf8ToCp866(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // the ASCII test below.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      i++;
      continue;
    }
    // Two-byte sequences cover the Cyrillic block; longer ones are foreign.
    uint32_t code = 0;
    // A stray continuation byte, or a two-byte lead at the very end of the text, keeps this length
    // and code 0: it becomes one "?" and the loop still advances.
    size_t len = 1;
    if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
      code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      // The following bytes are skipped, not read, so a sequence cut short merely moves i past the
      // end and stops the loop.
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
    }
    int b = '?';
    // The lower-case letters need two ranges because CP866 puts other symbols between п (0xAF) and
    // р (0xE0); Ё and ё lie outside the alphabet's run in both codes.
    if (code >= 0x410 && code <= 0x42F) b = 0x80 + static_cast<int>(code - 0x410);       // А..Я
    else if (code >= 0x430 && code <= 0x43F) b = 0xA0 + static_cast<int>(code - 0x430);  // а..п
    else if (code >= 0x440 && code <= 0x44F) b = 0xE0 + static_cast<int>(code - 0x440);  // р..я
    else if (code == 0x401) b = 0xF0;                                                    // Ё
    else if (code == 0x451) b = 0xF1;                                                    // ё
    out += static_cast<char>(b);
    i += len;
  }
  return out;
}

namespace {

constexpr int MessageLength = 34;  // a longer text keeps its first 34 characters

struct MessageRow {
  // Must equal the MessageSlot value callers use; numbers without a row, such as 20 to 22, stay
  // empty.
  int slot;
  const char* english;
  const char* russian;  // UTF-8 here, CP866 in the table
  const char* latin;
};

// In the Latin column the backquote stands for the Russian soft sign.
// Kept: in slot 53 of the Russian column the first letter is a Latin C.
const MessageRow MessageRows[] = {
    {1, "Function", "Функция", "Fynkcia"},
    {2, "Create", "Создать", "Sozdat`"},
    {3, "Edit", "Правка", "Pravka"},
    {4, "Delete", "Удалить", "Ydalit`"},
    {5, "  Copy  ", "Копировать", "Kopirovat`"},
    {6, "Exit", "Выход", "Vihod"},
    {7, "View", "Вид", "Vid"},
    {8, "Show function", "Построить график", "Postroit` grafic"},
    {9, "Refresh", "Обновить", "Obnovit`"},
    {10, "Zoom", "Масштаб", "Masstab"},
    {11, "Move To", "Переместиться в", "Peremestit`sa v"},
    {12, "Styles", "Стиль", "Stil`"},
    {13, "Integral", "Интеграл", "Integral"},
    {14, "Priam.", "Прямоугольники", "Pramoygol`niki"},
    {15, "Trapez", "Трапеции", "Trapezii"},
    {16, "Simpson", "Параболы", "Paraboli"},
    {17, "Research", "Исследование", "Issledovanie"},
    {18, "Research", "Исследование", "Issledovanie"},
    {19, "Change parametr", "Изменить параметр", "Izmenit` parametr"},
    {23, "Change Style", "Сменить стиль", "Smenit` stil`"},
    {24, "Change language", "Сменить язык", "Smenit` iazik"},
    {26, "Integral from: a = ", "Интеграл от: a = ", "Integral ot: a = "},
    {27, "Integral to: b = ", "Интеграл до: b = ", "Integral do: b = "},
    {28, "Number of breakes: n = ", "Число отрезков: n = ", "Chislo otrezkov: n = "},
    {29, "Integral is ", "Интеграл равен ", "Integral raven "},
    {33, "Input paramert", "Введите параметр", "Vvedite parametr"},
    {34, "Input Y:", "Введите Y:", "Vvedite Y:"},
    {35, "Input X:", "Введите X:", "Vvedite X:"},
    {36, "Input Scale", "Введите масштаб:", "Vvedite masshtab:"},
    {37, "No point", "Не входит в ОДЗ", "Ne vhodit v ODZ"},
    {38, "Please add \"(\"", "Нехватает \"(\"", "Nehvataet \"(\""},
    {39, "Please add \")\"", "Нехватает \")\"", "Nehvataet \")\""},
    {40, "Wrong Input!", "Неверный ввод", "Neverni` vvod"},
    {41, "Input function", "Введите выражение", "Vvedite functiy"},
    {42, "Touch line", "Касательная", "Kasatel`naia"},
    {43, "Input X of touch", "Введите абсциссу точки касания", "Vvedite abscissy njxrb kasania"},
    {44, "Input \"Relax\"", "Введите \"Размытость\"", "Vvedite \"Razmitost`\""},
    {45, "Length X", "Ширина построения", "Shirina postroenia"},
    {46, "Length Y", "Высота построения", "Visota postroenia"},
    {47, "Start w:", "Начальное w:", "Nachal`noe w:"},
    {48, "End w:", "Конечное w:", "Konechnoe w:"},
    {49, "Number of points:", "Кол-во точек:", "Kol-vo tochek:"},
    {50, "3D", "3D", "3D"},
    {51, "Take field NxN:", "Сторона квадратной области (NxN):", "Storona kvadratno` oblasti (NxN):"},
    // Kept: the two Russian texts are one character too long; the table
    // keeps their first 34 characters, so the colon is lost.
    {52, "Number of breakes (0<n<111):", "Кол-во разбиений стороны (0<n<111):",
     "Kol-vo razbieni` storoni (0<n<111):"},
    {53, "\"Fast resolution\":", "Cкорость чернового просмотра:", "Scorost` chernovogo prosmotra:"},
    {54, "Assimpt. lines", "Ассимптоты", "Assimptoti"},
    {55, "Build f`(x)", "Производная", "Proizvodnaia"},
    {56, "Build F(x)", "Первообразная", "Pervoobraznaia"},
};

// The cut counts bytes, so Russian must already be CP866: in UTF-8 the limit would allow only 17
// Cyrillic letters.
void StoreMessage(int language, int slot, const std::string& text) {
  Messages[language][slot] = text.substr(0, MessageLength);
}

}  // namespace

// Fills all languages at once, so a change of Language needs no refill; the menus hold copies and
// need BuildMenus again.
void FillMessages() {
  for (const MessageRow& row : MessageRows) {
    StoreMessage(1, row.slot, row.english);
    StoreMessage(2, row.slot, Utf8ToCp866(row.russian));
    StoreMessage(3, row.slot, row.latin);
  }
}

// Assigning in place keeps the Language and Messages references bound to the record.
void ResetMessages() { MessageTable = MessageTableRecord{}; }

// Neither index is checked: Language must be 1..3 and slot 0..MessageSlots. The reference points
// into the table, so a later reset or refill changes what it shows.
const std::string& Message(int slot) { return Messages[Language][slot]; }

int ErrorMessageSlot(int code) {
  switch (code) {
    case ExprNoValue: return MsgNoPoint;
    case ExprMissingOpen: return MsgAddOpening;
    case ExprMissingClose: return MsgAddClosing;
    case ExprWrongChar: return MsgWrongInput;
    // No row fills slot 0, so passing this result to Message gives an empty text.
    default: return 0;
  }
}
