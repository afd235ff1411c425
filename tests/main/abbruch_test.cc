// A run cut short at any point, and runs at the edges of what the data model
// can hold: the program ends with its stop message and exit code, never
// crashes, never prints or stores a value that is not a number, and never
// touches the work files of an earlier save unless it saves them itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "project/dialogprojekt.h"
#include "project/float48.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// The area-wide values confirmed, one kb value for the whole area.
const std::vector<std::string> Vorgaben = {"", "J", "", "", "", "J", "", "",
                                           "", "",  "", "", "", "",  "", ""};

// Three reaches (0, 1 and 2 inflows), saved as netz, with the report.
std::vector<std::string> VollerLauf() {
  std::vector<std::string> z = Vorgaben;
  for (const char* zeile :
       {// reach 1: no inflow, 1 ha of class II, levels asked
        "", "0", "", "1", "", "", "", "", "101", "", "100.5", "", "", "N", "",
        // reach 2: one inflow (reach 1), 2 ha of class III
        "", "", "", "", "", "2", "", "", "", "100", "", "", "N", "",
        // reach 3: two inflows (1 and 2), a second pair tried with J
        "", "2", "", "", "", "", "", "0.5", "", "", "99.5", "", "", "J", "", "", "N", "",
        // end, save, report
        "0", "netz", "J"}) {
    z.emplace_back(zeile);
  }
  return z;
}

std::string Skript(const std::vector<std::string>& zeilen, std::size_t anzahl) {
  std::string s;
  for (std::size_t i = 0; i < anzahl && i < zeilen.size(); ++i) s += zeilen[i] + "\n";
  return s;
}

TEST(Abbruch, EndeDerEingabeAnJederStelle) {
  TempVerzeichnis dir;
  const auto zeilen = VollerLauf();
  Ergebnis voll = LaufProgramm(Skript(zeilen, zeilen.size()));
  ASSERT_EQ(voll.code, 0) << voll.ausgabe;
  ASSERT_EQ(voll.fehler, "");
  const std::string seq = LiesDatei("netz.SEQ");
  const std::string dat = LiesDatei("netz.DAT");
  const std::string txt = LiesDatei("netz.TXT");
  ASSERT_EQ(dat.size(), 3u * KanalBytes);
  for (std::size_t k = 0; k < zeilen.size(); ++k) {
    Ergebnis e = LaufProgramm(Skript(zeilen, k));
    EXPECT_EQ(e.code, 100) << "after " << k << " lines";
    EXPECT_EQ(e.fehler, "") << "after " << k << " lines";  // no sanitizer report either
    const std::string ende = "\r\n";
    std::size_t stopp = e.ausgabe.rfind("Runtime error 100 at ");
    ASSERT_NE(stopp, std::string::npos) << "after " << k << " lines";
    // The stop message is the last thing written, one line.
    EXPECT_EQ(e.ausgabe.find("\r\n", stopp), e.ausgabe.size() - 2) << "after " << k << " lines";
    // An earlier save is untouched, or saved again with the same content.
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq) << "after " << k << " lines";
    EXPECT_EQ(LiesDatei("netz.DAT"), dat) << "after " << k << " lines";
    EXPECT_EQ(LiesDatei("netz.TXT"), txt) << "after " << k << " lines";
  }
}

// A save that fails keeps the project: the message, the name asked again,
// and a later save under a good name. The files of the failed names are
// untouched. The program runs unprivileged, so write protection holds.
TEST(Abbruch, GescheiterteSpeicherungenUndDannEineGute) {
  TempVerzeichnis dir;
  SchreibeDatei("alt.SEQ", "alte Kopfdaten\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  chmod("alt.DAT", 0444);
  auto zeilen = VollerLauf();
  zeilen.pop_back();  // the report question
  zeilen.pop_back();  // the name
  for (const char* zeile : {"fehlt/netz", "alt", "netz", "N"}) zeilen.emplace_back(zeile);
  KindOptionen opt;
  opt.unprivilegiert = true;
  Ergebnis e = LaufProgramm(Skript(zeilen, zeilen.size()), opt);
  EXPECT_EQ(e.code, 0);
  const std::string frage = Label40("Dateiname zur Speicherung ");
  const std::string erwartet =
      frage + " [Nelrop] :fehlt/netz\r\n" +
      "\aFehler 003 beim Speichern: Pfad nicht gefunden. Bitte anderen Namen angeben.\r\n" + frage +
      " [fehlt/netz] :alt\r\n" +
      "\aFehler 005 beim Speichern: Zugriff verweigert. Bitte anderen Namen angeben.\r\n" + frage +
      " [alt] :netz\r\n" + "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein\r\n" +
      Schlusshinweis();
  ASSERT_GE(e.ausgabe.size(), erwartet.size());
  EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - erwartet.size()), erwartet);
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alte Kopfdaten\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_FALSE(DateiExistiert("fehlt"));
  EXPECT_EQ(LiesDatei("netz.DAT").size(), 3u * KanalBytes);
  EXPECT_EQ(LiesDatei("netz.SEQ").rfind("3 1.10000000000000E+0002", 0), 0u);
}

void VollePlatte(bool xfsz_standard) {
  TempVerzeichnis dir;
  const auto zeilen = VollerLauf();
  ASSERT_EQ(LaufProgramm(Skript(zeilen, zeilen.size())).code, 0);
  const std::string seq = LiesDatei("netz.SEQ");
  const std::string dat = LiesDatei("netz.DAT");
  KindOptionen opt;
  opt.dateigroesse = 400;  // the .SEQ fits, the three records of the .DAT do not
  opt.xfszStandard = xfsz_standard;
  auto kurz = zeilen;
  kurz.pop_back();  // no report question: the repeated name prompt meets the end of input
  Ergebnis e = LaufProgramm(Skript(kurz, kurz.size()) + "netz\n", opt);
  EXPECT_EQ(e.code, 100);
  const std::string frage = Label40("Dateiname zur Speicherung ");
  const std::string fehler =
      "\aFehler 101 beim Speichern: Schreibfehler. Bitte anderen Namen angeben.\r\n";
  const std::string erwartet = frage + " [Nelrop] :netz\r\n" + fehler + frage +
                               " [netz] :netz\r\n" + fehler + frage +
                               " [netz] :Runtime error 100 at DatenSpeichern.\r\n";
  ASSERT_GE(e.ausgabe.size(), erwartet.size());
  EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - erwartet.size()), erwartet);
  EXPECT_EQ(LiesDatei("netz.SEQ"), seq);
  EXPECT_EQ(LiesDatei("netz.DAT"), dat);
  // No temporary file is left behind.
  std::set<std::string> dateien;
  for (const auto& eintrag : std::filesystem::directory_iterator(".")) {
    if (!IstSperrdatei(eintrag.path().filename().string()))
      dateien.insert(eintrag.path().filename().string());
  }
  EXPECT_EQ(dateien, (std::set<std::string>{"netz.SEQ", "netz.DAT", "netz.TXT"}));
}

// A full disk: every try fails the same way and the old pair stays whole;
// the run ends only when the input does. The limit of the file size is met
// with SIGXFSZ ignored by the caller and, as a shell's limit leaves it, at
// its default action: the program ignores it itself and reports the write.
TEST(Abbruch, VollePlatteBehaeltDieAltenDateien) {
  for (bool xfsz_standard : {false, true}) {
    SCOPED_TRACE(xfsz_standard ? "SIGXFSZ at its default" : "SIGXFSZ ignored");
    VollePlatte(xfsz_standard);
  }
}

// strace, where it is installed and may trace: it injects a fault into a
// system call of the built program, which the program cannot tell from a
// real one.
std::string Strace() {
  for (const char* pfad : {"/usr/bin/strace", "/bin/strace"}) {
    if (access(pfad, X_OK) != 0) continue;
    if (LaufBefehl(pfad, {"-f", "-o", "/dev/null", "/bin/true"}).code == 0) return pfad;
  }
  return "";
}

// The arguments of strace before the program: no trace written, and under
// AddressSanitizer no leak check at exit, which cannot run under a tracer.
std::vector<std::string> StraceMit(const std::vector<std::string>& injektionen) {
  std::vector<std::string> argumente = {"-f", "-o", "/dev/null"};
  for (const std::string& injektion : injektionen)
    argumente.insert(argumente.end(), {"-e", injektion});
  if (MitSanitizer) {
    const char* optionen = getenv("ASAN_OPTIONS");
    argumente.insert(argumente.end(), {"-E", std::string("ASAN_OPTIONS=") +
                                                 (optionen ? optionen : "") + ":detect_leaks=0"});
  }
  argumente.push_back(KANALNETZ_PROGRAMM);
  return argumente;
}

std::set<std::string> Verzeichnisinhalt() {
  std::set<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (!IstSperrdatei(e.path().filename().string())) namen.insert(e.path().filename().string());
  }
  return namen;
}

// The second rename of a save fails: the first is taken back, so the
// failure shown means the old pair is whole and both programs read it. On a
// file system without hard links (vfat and exfat refuse link with EPERM)
// the old .SEQ is kept as a copy instead.
void ZweiteUmbenennungScheitert(const std::string& strace, const std::string& ohneLinks);

TEST(Abbruch, ZweiteUmbenennungScheitert) {
  const std::string strace = Strace();
  if (strace.empty()) GTEST_SKIP() << "strace is not available here";
  for (const char* ohneLinks : {"", "inject=link,linkat:error=EPERM"}) {
    SCOPED_TRACE(ohneLinks);
    ZweiteUmbenennungScheitert(strace, ohneLinks);
  }
}

void ZweiteUmbenennungScheitert(const std::string& strace, const std::string& ohneLinks) {
  TempVerzeichnis dir;
  const auto zeilen = VollerLauf();
  ASSERT_EQ(LaufProgramm(Skript(zeilen, zeilen.size())).code, 0);
  const std::string seq = LiesDatei("netz.SEQ");
  const std::string dat = LiesDatei("netz.DAT");
  // A new project without reaches saved over it.
  std::vector<std::string> neu = Vorgaben;
  neu.insert(neu.end(), {"0", "netz"});
  std::vector<std::string> injektionen = {"inject=rename,renameat,renameat2:error=EIO:when=2"};
  if (!ohneLinks.empty()) injektionen.push_back(ohneLinks);
  Ergebnis e = LaufBefehlMitSkript(strace, StraceMit(injektionen), Skript(neu, neu.size()));
  EXPECT_EQ(e.code, 100);  // the repeated name prompt meets the end of input
  const std::string frage = Label40("Dateiname zur Speicherung ");
  const std::string erwartet =
      frage + " [Nelrop] :netz\r\n" +
      "\aFehler 101 beim Speichern: Schreibfehler. Bitte anderen Namen angeben.\r\n" + frage +
      " [netz] :Runtime error 100 at DatenSpeichern.\r\n";
  ASSERT_GE(e.ausgabe.size(), erwartet.size());
  EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - erwartet.size()), erwartet);
  EXPECT_EQ(LiesDatei("netz.SEQ"), seq);
  EXPECT_EQ(LiesDatei("netz.DAT"), dat);
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT", "netz.TXT"}));
  // The old pair reads, whole and current (its reaches may break design rules).
  Ergebnis pruefung = LaufBefehl(KANALPLAN_PROGRAMM, {"pruefen", "netz"});
  EXPECT_NE(pruefung.code, 2) << pruefung.fehler;
  EXPECT_EQ(pruefung.ausgabe.find("veraltet"), std::string::npos) << pruefung.ausgabe;
  EXPECT_EQ(pruefung.ausgabe.find("Summen"), std::string::npos) << pruefung.ausgabe;
}

// SIGINT, SIGTERM or SIGHUP in the middle of a save (when the first or the
// second temporary file is flushed): the run ends by that signal without
// saving, its temporary files removed, the old pair untouched.
TEST(Abbruch, SignalBeimSpeichern) {
  const std::string strace = Strace();
  if (strace.empty()) GTEST_SKIP() << "strace is not available here";
  TempVerzeichnis dir;
  const auto zeilen = VollerLauf();
  ASSERT_EQ(LaufProgramm(Skript(zeilen, zeilen.size())).code, 0);
  const std::string seq = LiesDatei("netz.SEQ");
  const std::string dat = LiesDatei("netz.DAT");
  std::vector<std::string> neu = Vorgaben;
  neu.insert(neu.end(), {"0", "netz", "N"});
  struct Fall {
    const char* name;
    int nummer;
    const char* wann;
  };
  for (const Fall& f : {Fall{"SIGINT", SIGINT, "1"}, Fall{"SIGTERM", SIGTERM, "1"},
                        Fall{"SIGHUP", SIGHUP, "1"}, Fall{"SIGTERM", SIGTERM, "2"}}) {
    SCOPED_TRACE(std::string(f.name) + " at fsync " + f.wann);
    Ergebnis e = LaufBefehlMitSkript(
        strace, StraceMit({std::string("inject=fsync:signal=") + f.name + ":when=" + f.wann}),
        Skript(neu, neu.size()));
    EXPECT_EQ(e.code, 128 + f.nummer);
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq);
    EXPECT_EQ(LiesDatei("netz.DAT"), dat);
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT", "netz.TXT"}));
  }
}

// A line without end (16 MiB of zero bytes, no line feed) under an address
// space of 16 MiB: the line is echoed as it streams in and only what counts
// is kept, so the run goes on to the next prompt and ends there at the end
// of input, with its stop message and no abort.
TEST(Abbruch, EndloseZeileImEngenSpeicher) {
  if (MitSanitizer) GTEST_SKIP() << "AddressSanitizer does not run in a limited address space";
  TempVerzeichnis dir;
  constexpr std::size_t laenge = std::size_t{1} << 24;
  SchreibeDatei("nullen", "");
  std::filesystem::resize_file("nullen", laenge);
  KindOptionen opt;
  opt.eingabeDatei = "nullen";
  opt.adressraum = static_cast<long>(laenge);
  Ergebnis e = LaufProgramm("", opt);
  EXPECT_EQ(e.code, 100);
  EXPECT_EQ(e.fehler, "");
  const std::string ende = Label40("Name der Arbeitsdatei") +
                           " [Nelrop] :" + std::string(laenge, '\0') + "\r\n" +
                           "Datei ist nicht vorhanden.  Neu anlegen (J/N) ? " +
                           "Runtime error 100 at AllgemeineAngaben.\r\n";
  ASSERT_GE(e.ausgabe.size(), ende.size());
  EXPECT_TRUE(e.ausgabe.compare(e.ausgabe.size() - ende.size(), ende.size(), ende) == 0);
}

// Damaged work files, opened as a project at the start: each ends with its
// error number at the first line after the load, or reads as far as the
// file goes, and never crashes.
TEST(Abbruch, BeschaedigteArbeitsdateien) {
  const std::string klassen = "0.6 300 0.5\r\n0.4 150 1\r\n0.35 100 1\r\n";
  struct Fall {
    const char* was;
    std::string seq;
    std::string dat;
    int code;
  };
  const Fall faelle[] = {
      {"truncated .DAT", "2 110 240 12 0.0015\r\n" + klassen, std::string(300, '\x81'), 100},
      {"bad token", "2 110 24O 12 0.0015\r\n" + klassen, std::string(364, '\0'), 106},
      {"count of 201", "201 110 240 12 0.0015\r\n" + klassen, std::string(40000, '\x7f'), 106},
      {"binary garbage", std::string("\x01\xff\xfe\x80\x1b[2J\x00\x07", 10), "\xff\xff", 106},
      {"negative count", "-5 110 240 12 0.0015\r\n" + klassen, "", 0},
      {"empty .SEQ", "", "", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    TempVerzeichnis dir;
    SchreibeDatei("netz.SEQ", f.seq);
    SchreibeDatei("netz.DAT", f.dat);
    // ENTER everywhere, with values for the ones an empty .SEQ leaves at 0
    // (qhh and n are refused at 0), then no reach, save, no report.
    Ergebnis e = LaufProgramm("netz\n\n\n12\nJ\n\n\n\n1\n\n\n1\n\n\n1\n0\n\nN\n");
    EXPECT_EQ(e.code, f.code) << e.ausgabe;
    EXPECT_EQ(e.fehler, "");
    if (f.code != 0) {
      std::string nr = std::to_string(f.code);
      nr.insert(0, 3 - nr.size(), '0');
      const std::string ende = Label40("Name der Arbeitsdatei") +
                               " [Nelrop] :netz\r\nRuntime error " + nr +
                               " at AllgemeineAngaben.\r\n";
      ASSERT_GE(e.ausgabe.size(), ende.size());
      EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - ende.size()), ende);
      EXPECT_EQ(LiesDatei("netz.SEQ"), f.seq);  // a failed load changes nothing
    } else {
      EXPECT_EQ(LiesDatei("netz.DAT"), "");
    }
  }
}

// Every real of every stored record is a proper Float48: an exponent byte
// of 0 only with a zero value, never a saturated value from a NaN.
void ErwarteGueltigeSaetze(const std::string& dat) {
  ASSERT_EQ(dat.size() % KanalBytes, 0u);
  for (std::size_t s = 0; s < dat.size(); s += KanalBytes) {
    Kanal k = KanalAusBytes(reinterpret_cast<const std::uint8_t*>(dat.data() + s));
    for (long double x :
         {k.Fl2.wert(), k.Laenge.wert(), k.l_ges.wert(), k.EW.wert(), k.Qsh.wert(), k.Qr_ges.wert(),
          k.maxQr.wert(), k.Qvoll.wert(), k.vvoll.wert(), k.DN.wert(), k.Qtr.wert(), k.htr.wert(),
          k.vtr.wert(), k.Qgesamt.wert(), k.hges.wert(), k.vges.wert(), k.Rohr_u.wert(),
          k.Js.wert(), k.kb.wert()}) {
      EXPECT_TRUE(std::isfinite(x));
      EXPECT_LE(std::fabs(x), Float48::Maximum());
    }
  }
}

void ErwarteNurZahlen(const std::string& bild) {
  for (const char* wort : {"nan", "NaN", "inf", "INF"}) {
    EXPECT_EQ(bild.find(wort), std::string::npos) << wort;
  }
}

// One reach without inflows with the answers given; every other prompt
// takes its proposal. Fields: length, Fl2, Gel_o, Gel_u, slope, diameter.
struct Rand {
  const char* name;
  const char* laenge;
  const char* flaeche;
  const char* gel_o;
  const char* gel_u;
  const char* gefaelle;
  const char* nennweite;
};

TEST(Abbruch, WerteAmRandDesDatenmodells) {
  const Rand faelle[] = {
      {"a million metres", "1000000", "1", "101", "100", "", ""},
      {"the largest length", "1.7E38", "1", "101", "100", "", ""},
      {"the smallest length", "3E-39", "1", "101", "100", "", ""},
      {"a huge area", "50", "1.7E38", "101", "100", "", ""},
      {"a tiny area", "50", "3E-39", "101", "100", "", ""},
      {"levels at the limit", "50", "1", "1.7E38", "-1.7E38", "", ""},
      {"a steep slope", "50", "1", "101", "100", "1.7E38", ""},
      {"the least slope", "50", "1", "101", "100", "0.05", ""},
      {"a huge diameter", "50", "1", "101", "100", "", "1.7E38"},
      {"a tiny diameter", "50", "1", "101", "100", "", "1E-30"},
      {"a small diameter", "50", "1", "101", "100", "", "1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    TempVerzeichnis dir;
    std::vector<std::string> z = Vorgaben;
    for (const char* zeile : {"", "0", f.laenge, f.flaeche, "", "", "", "", f.gel_o, "", f.gel_u,
                              f.gefaelle, f.nennweite, "N", "", "0", "netz", "J"}) {
      z.emplace_back(zeile);
    }
    Ergebnis e = LaufInProzess(Skript(z, z.size()));
    EXPECT_EQ(e.code, 0) << e.ausgabe.substr(e.ausgabe.size() > 2500 ? e.ausgabe.size() - 2500 : 0);
    ErwarteNurZahlen(e.ausgabe);
    ErwarteNurZahlen(LiesDatei("netz.TXT"));
    ErwarteGueltigeSaetze(LiesDatei("netz.DAT"));
  }
}

TEST(Abbruch, GanzzahlenAmRand) {
  TempVerzeichnis dir;
  std::vector<std::string> z = Vorgaben;
  // Reach numbers and inflow counts at the 16-bit limits are refused and
  // asked again; beyond them they do not convert.
  for (const char* zeile :
       {"32767", "-32768", "32768", "1", "-32768", "32767", "1", "32767", "0", "1", "",     "1",
        "",      "",       "",      "",  "",       "",      "",  "N",     "",  "0", "netz", "N"}) {
    z.emplace_back(zeile);
  }
  Ergebnis e = LaufInProzess(Skript(z, z.size()));
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  ErwarteNurZahlen(e.ausgabe);
  ErwarteGueltigeSaetze(LiesDatei("netz.DAT"));
}

TEST(Abbruch, KanalDerSichSelbstZufliesst) {
  TempVerzeichnis dir;
  std::vector<std::string> z = Vorgaben;
  for (const char* zeile : {// reach 1 without inflow
                            "", "0", "", "1", "", "", "", "", "101", "", "100", "", "", "N", "",
                            // reach 1 again, now naming itself as its inflow, twice
                            "1", "1", "1", "", "", "", "", "", "", "99", "", "", "N", "", "1", "1",
                            "1", "", "", "", "", "", "", "99", "", "", "N", "", "0", "netz", "J"}) {
    z.emplace_back(zeile);
  }
  Ergebnis e = LaufInProzess(Skript(z, z.size()));
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  ErwarteNurZahlen(e.ausgabe);
  ErwarteGueltigeSaetze(LiesDatei("netz.DAT"));
}

}  // namespace
}  // namespace kanalnetz::test

namespace kanalnetz::test {
namespace {

// A script piped in is answered from what has been read already: the
// output goes out only before a read that could wait (that a driver waiting
// for each prompt sees it is Ausgabe.FrageSichtbarBevorGelesenWird), so the
// 200-reach chain costs a few dozen writes, not one per answer, and its
// transcript and files are those of the run into a file.
TEST(Rohrausgabe, SkriptImRohrMitWenigenSchreibaufrufen) {
  const std::string strace = Strace();
  if (strace.empty()) GTEST_SKIP() << "strace is not available here";
  const std::string kette = std::string(KANALNETZ_QUELLEN) + "/bench/kette200.txt";
  std::string inDatei, imRohr;
  std::map<std::string, std::string> dateien;
  {
    TempVerzeichnis dir;
    KindOptionen o;
    o.eingabeDatei = kette.c_str();
    Ergebnis e = LaufBefehl(KANALNETZ_PROGRAMM, {}, o);
    ASSERT_EQ(e.code, 0) << e.fehler;
    inDatei = e.ausgabe;
    dateien = Dateien();
  }
  TempVerzeichnis dir;
  KindOptionen o;
  o.eingabeDatei = kette.c_str();
  std::vector<std::string> argumente = StraceMit({"trace=write"});
  argumente[2] = "spur.txt";  // the trace kept, not thrown away
  Ergebnis e = LaufBefehl(strace, argumente, o);
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe, inDatei);  // standard output is a pipe to the test
  int schreibaufrufe = 0;
  std::istringstream spur(LiesDatei("spur.txt"));
  for (std::string zeile; std::getline(spur, zeile);)
    if (zeile.find("write(1,") != std::string::npos) ++schreibaufrufe;
  EXPECT_GT(schreibaufrufe, 0);
  EXPECT_LE(schreibaufrufe, 100);
  std::map<std::string, std::string> jetzt = Dateien();
  jetzt.erase("spur.txt");
  EXPECT_EQ(jetzt, dateien);
}

}  // namespace
}  // namespace kanalnetz::test
