// The line console of scripted runs: one answer per line, the line echoed
// as read with the line end, a carriage return right before the line feed
// dropped, a last line without a line feed still a line, and only the first
// 40 characters kept. Every case runs on input handed over byte by byte and
// in pieces of several sizes, so a carriage return or a character that falls
// on the edge of a piece reads as any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/konsole.h"

namespace kanalnetz {
namespace {

// Hands its input over in pieces of at most `stueck` bytes; 0 gives none,
// so every byte goes through liesByte.
class StueckKonsole : public ZeilenKonsole {
 public:
  StueckKonsole(std::string_view eingabe, std::size_t stueck)
      : eingabe_(eingabe), stueck_(stueck) {}
  void meldeNotfalls(std::string_view) override {}
  const std::string& protokoll() const { return protokoll_; }

 protected:
  int liesByte() override {
    if (pos_ >= eingabe_.size()) return -1;
    return static_cast<unsigned char>(eingabe_[pos_++]);
  }
  std::string_view vorrat() override {
    return eingabe_.substr(pos_, std::min(stueck_, eingabe_.size() - pos_));
  }
  void verbrauche(std::size_t n) override { pos_ += n; }
  bool schreibeBytes(std::string_view bytes) override {
    protokoll_.append(bytes);
    return true;
  }

 private:
  std::string_view eingabe_;
  std::size_t stueck_;
  std::size_t pos_ = 0;
  std::string protokoll_;
};

const std::size_t Stuecke[] = {0, 1, 2, 3, 7, 4096, 100000};

TEST(ZeilenKonsole, ZeilenWieGelesenUndEchoMitZeilenende) {
  const std::string lang(5000, 'x');
  const std::string umlaute = [] {
    std::string s;
    for (int i = 0; i < 45; ++i) s += "\xc3\xa4";
    return s;
  }();
  struct Fall {
    std::string was, eingabe;
    std::vector<std::string> zeilen;
    std::string echo;
  };
  const std::vector<Fall> faelle = {
      {"Zeile", "abc\n", {"abc"}, "abc\r\n"},
      {"CR LF", "abc\r\n", {"abc"}, "abc\r\n"},
      {"CR mitten", "a\rb\n", {"a\rb"}, "a\rb\r\n"},
      {"zwei CR", "ab\r\r\n", {"ab\r"}, "ab\r\r\n"},
      {"CR am Anfang", "\rab\n", {"\rab"}, "\rab\r\n"},
      {"ohne LF", "abc", {"abc"}, "abc\r\n"},
      {"CR am Ende der Eingabe", "abc\r", {"abc"}, "abc\r\n"},
      {"leere Zeilen", "\n\r\n\n", {"", "", ""}, "\r\n\r\n\r\n"},
      {"mehrere", "eins\nzwei\r\ndrei", {"eins", "zwei", "drei"}, "eins\r\nzwei\r\ndrei\r\n"},
      {"fuenfzig Zeichen",
       std::string(50, 'a') + "\n",
       {std::string(40, 'a')},
       std::string(50, 'a') + "\r\n"},
      {"lange Zeile", lang + "\nz\n", {std::string(40, 'x'), "z"}, lang + "\r\nz\r\n"},
      {"Umlaute", umlaute + "\n", {umlaute.substr(0, 80)}, umlaute + "\r\n"},
      // Up to 40 bytes a line is whole; above, what counts is characters.
      {"vierzig Bytes",
       std::string(40, 'b') + "\n",
       {std::string(40, 'b')},
       std::string(40, 'b') + "\r\n"},
      {"dreissig Umlaute in sechzig Bytes",
       umlaute.substr(0, 60) + "\n",
       {umlaute.substr(0, 60)},
       umlaute.substr(0, 60) + "\r\n"},
      {"vierzig Zeichen und eines",
       umlaute.substr(0, 78) + "ab\n",
       {umlaute.substr(0, 78) + "a"},
       umlaute.substr(0, 78) + "ab\r\n"},
      {"ungueltige Bytes", "\xff\xfe\n", {"\xff\xfe"}, "\xff\xfe\r\n"},
  };
  for (const Fall& f : faelle) {
    for (std::size_t stueck : Stuecke) {
      SCOPED_TRACE(f.was + " in Stuecken von " + std::to_string(stueck));
      StueckKonsole k(f.eingabe, stueck);
      std::vector<std::string> zeilen;
      std::string zeile = "alt";
      Lesen r;
      while ((r = k.leseZeile(zeile)) == Lesen::Ok) zeilen.push_back(zeile);
      EXPECT_EQ(r, Lesen::Ende);
      EXPECT_EQ(zeilen, f.zeilen);
      EXPECT_EQ(k.protokoll(), f.echo);
    }
  }
}

TEST(ZeilenKonsole, TasteIstDasErsteZeichenDerZeileOhneEcho) {
  struct Fall {
    std::string eingabe;
    std::vector<std::string> tasten;
  };
  const Fall faelle[] = {
      {"Jx\n", {"J"}},
      {"\n", {""}},
      {"\r\n", {""}},
      {"\r\r\n", {"\r"}},
      {"\xc3\xa4"
       "b\nn",
       {"\xc3\xa4", "n"}},
      {std::string(5000, 'q') + "\nJ\n", {"q", "J"}},
      {"", {}},
  };
  for (const Fall& f : faelle) {
    for (std::size_t stueck : Stuecke) {
      SCOPED_TRACE(f.eingabe.substr(0, 10) + " in Stuecken von " + std::to_string(stueck));
      StueckKonsole k(f.eingabe, stueck);
      std::vector<std::string> tasten;
      std::string taste;
      while (k.leseTaste(taste) == Lesen::Ok) tasten.push_back(taste);
      EXPECT_EQ(tasten, f.tasten);
      EXPECT_EQ(k.protokoll(), "");
    }
  }
}

}  // namespace
}  // namespace kanalnetz
