// Whole runs of the program around the files: a save that fails does not
// end the run, and a report that fails stops it at the closing notice.
// The scripts start a new project with every default confirmed and end the
// reach loop at once with reach number 0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// New project "Nelrop", all defaults, no reach.
const std::string Anfang = "\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n0\n";

std::string SpeicherFrage(const std::string& vorgabe, const std::string& antwort) {
  return Label40("Dateiname zur Speicherung ") + " [" + vorgabe + "] :" + antwort;
}

// The default project without reaches.
const std::string VorgabeSeq =
    "0 1.10000000000000E+0002 2.40000000000000E+0002 1.20000000000000E+0001"
    " 1.50000000000006E-0003\r\n"
    " 6.00000000000364E-0001 3.00000000000000E+0002 5.00000000000000E-0001\r\n"
    " 4.00000000000091E-0001 1.50000000000000E+0002 1.00000000000000E+0000\r\n"
    " 3.49999999999909E-0001 1.00000000000000E+0002 1.00000000000000E+0000\r\n";

bool EndetMit(const std::string& text, const std::string& ende) {
  return text.size() >= ende.size() &&
         text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// The user's write protection holds (the program runs unprivileged); the
// run goes on with a second name and ends normally.
TEST(Programmlauf, GescheitertesSpeichernFragtErneutUndLaeuftWeiter) {
  TempVerzeichnis dir;
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  chmod("alt.SEQ", 0444);
  KindOptionen opt;
  opt.unprivilegiert = true;
  Ergebnis e = LaufProgramm(Anfang + "alt\nneu\nN\n", opt);
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(EndetMit(e.ausgabe, Zeilen({
                                      SpeicherFrage("Nelrop", "alt"),
                                      "\aFehler 005 beim Speichern: Zugriff verweigert. Bitte "
                                      "anderen Namen angeben.",
                                      SpeicherFrage("alt", "neu"),
                                      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein",
                                  }) + Schlusshinweis()))
      << e.ausgabe;
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_EQ(LiesDatei("neu.SEQ"), VorgabeSeq);
  EXPECT_EQ(LiesDatei("neu.DAT"), "");
}

TEST(Programmlauf, GescheiterterBerichtEndetBeimSchlusshinweis) {
  TempVerzeichnis dir;
  std::filesystem::create_directory("netz.TXT");
  Ergebnis e = LaufInProzess(Anfang + "netz\nJ\n");
  EXPECT_EQ(e.code, 5);
  EXPECT_TRUE(EndetMit(e.ausgabe, Zeilen({
                                      SpeicherFrage("Nelrop", "netz"),
                                      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Ja",
                                      "netz.TXT wird angelegt.",
                                  }) + Bildloeschen +
                                      "Runtime error 005 at Hauptprogramm.\r\n"))
      << e.ausgabe;
  EXPECT_EQ(LiesDatei("netz.SEQ"), VorgabeSeq);  // the save before it stands
}

}  // namespace
}  // namespace kanalnetz::test
