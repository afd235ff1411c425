// kanalplan bericht through the built program, and its PDF print. With the
// real headless Chromium (skipped where none is found): the PDF's pages,
// page size, title and text, a first page that is not blank, a layout in
// which nothing runs past the right edge of the page, and two short side
// branches sharing a page. With stand-in
// browsers (small scripts): the options the browser is started with, file
// names that no shell ever reads, a browser that fails, writes half a file
// or hangs, no browser at all, and a project that cannot be read; in each
// failure no file is left.
#include "document/druckbefunde.h"
#include "document/druckbilder.h"
#include "document/drucktabellen.h"
#include "document/pdfdruck.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/dokument.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/lauf.h"
#include "support/entwurfsnetz.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

using Argumente = std::vector<std::string>;

// Runs of blanks, tabs and line ends as one blank, so that text taken out
// of a PDF compares with the lines it came from.
std::string Flach(const std::string& text) {
  std::string s;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    if (blank) {
      if (!s.empty() && s.back() != ' ') s += ' ';
    } else {
      s += c;
    }
  }
  return s;
}

// An environment variable set (or removed) for the life of the object.
class Umgebung {
 public:
  Umgebung(const char* name, const std::optional<std::string>& wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt;
    if (wert) {
      ::setenv(name, wert->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Umgebung() {
    if (alt_) {
      ::setenv(name_, alt_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

 private:
  const char* name_;
  std::optional<std::string> alt_;
};

std::string EchterBrowser() {
  const char* gewaehlt = std::getenv("KANALPLAN_BROWSER");
  const char* pfad = std::getenv("PATH");
  return plan::BrowserSuchen(gewaehlt ? gewaehlt : "", pfad ? pfad : "");
}

// The five-reach network saved as netz in a directory of its own.
class Bericht : public testing::Test {
 protected:
  void SetUp() override {
    BeispielNetz();
    Speichern("netz");
  }

  // A stand-in browser: a shell script in the test directory.
  std::string Ersatzbrowser(const std::string& name, const std::string& rumpf) {
    std::string pfad = dir_.datei(name);
    SchreibeDatei(pfad, "#!/bin/sh\n" + rumpf);
    ::chmod(pfad.c_str(), 0755);
    return pfad;
  }

  TempVerzeichnis dir_;
};

// --- the real browser ------------------------------------------------------

// The drawings as sheets of a set of plans, printed by the same browser:
// the twelve-reach network's manholes span 300 m east (S01 to S07) and
// 170 m north (S20 to S30). A3's field of the site plan is 383.54 ×
// 203.77 mm: 1:500 would give 600 mm, 1:1000 gives 300 × 170 mm, which
// A4's 260.54 × 116.77 does not hold: A3 at 1:1000, 420 × 297 mm (1190.55
// × 841.89 pt). Given 1:2000, 150 × 85 mm stand on A4. The section of the
// main line (S01 to S07, 300 m) at 1:1000 is 300 mm with its head column,
// more than A4's 257 mm for it: on A3 too.
TEST(Blatt, LageplanUndLaengsschnittAlsPdf) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  TempVerzeichnis dir;
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv"}).code, 2);
  ASSERT_EQ(Kanalplan({"titelblatt", "netz", "--titel", "Erschließung Sonnenhang", "--anlage",
                       "4.1"})
                .code,
            0);
  struct Fall {
    std::vector<std::string> aufruf;
    const char* seite;  // pdfinfo's page size
    std::vector<const char*> texte;
  } faelle[] = {
      {{"lageplan", "netz", "-o", "plan.pdf", "--datum", "12.03.2025"},
       "1190.55 x 841.89 pts",
       {"Lageplan", "1:1000", "Erschließung Sonnenhang", "4.1", "12.03.2025"}},
      {{"lageplan", "netz", "-o", "plan.pdf", "--massstab", "2000"},
       "841.89 x 595.28 pts",
       {"Lageplan", "1:2000"}},
      {{"laengsschnitt", "netz", "-o", "plan.pdf", "--datum", "12.03.2025"},
       "1190.55 x 841.89 pts",
       {"Längsschnitt Kanal", "(S01 – S07)", "Längen 1:1000, Höhen 1:100", "Erschließung"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aufruf.front() + " " + f.aufruf.back());
    Ergebnis e = Kanalplan(f.aufruf);
    ASSERT_EQ(e.code, 0) << e.fehler;
    Ergebnis info = LaufBefehl("/usr/bin/env", {"pdfinfo", "plan.pdf"});
    ASSERT_EQ(info.code, 0) << info.fehler;
    EXPECT_NE(info.ausgabe.find("Pages:           1\n"), std::string::npos) << info.ausgabe;
    // Chromium lays the page out in its own units: it may lie up to 0.6 pt
    // (0.2 mm) off the format.
    const std::string seite = f.seite;
    const std::size_t an = info.ausgabe.find("Page size:");
    ASSERT_NE(an, std::string::npos);
    const std::string gemessen = info.ausgabe.substr(an, info.ausgabe.find('\n', an) - an);
    double b = 0, h = 0, sb = 0, sh = 0;
    std::sscanf(gemessen.c_str(), "Page size: %lf x %lf", &b, &h);
    std::sscanf(seite.c_str(), "%lf x %lf", &sb, &sh);
    EXPECT_NEAR(b, sb, 0.6) << gemessen;
    EXPECT_NEAR(h, sh, 0.6) << gemessen;
    Ergebnis text = LaufBefehl("/usr/bin/env", {"pdftotext", "plan.pdf", "-"});
    ASSERT_EQ(text.code, 0) << text.fehler;
    for (const char* t : f.texte) EXPECT_NE(text.ausgabe.find(t), std::string::npos) << t;
  }
  // A scale that puts the network on no sheet, a sheet too small for the
  // scale: refused with the extent, nothing written.
  std::filesystem::remove("plan.pdf");
  Ergebnis e = Kanalplan({"lageplan", "netz", "-o", "plan.pdf", "--massstab", "250", "--blatt", "A3"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("Das Netz (300 m × 170 m) passt im Maßstab 1:250 nicht auf A3."),
            std::string::npos)
      << e.fehler;
  EXPECT_FALSE(std::filesystem::exists("plan.pdf"));
}


TEST_F(Bericht, PdfAusChromium) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "--titel", "Musterstraße"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe, "");  // the HTML goes to standard output only without -o and --pdf
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.DAT", "netz.SEQ", "netz.pdf"}));

  // Pages by the layout: title 1, area-wide values 1, the four tables of
  // five rows two to a page, the check 1, the utilisation 1, the two
  // sections (1-2-3 and the loop 4-5) one page each, the method 1.
  Ergebnis info = LaufBefehl("/usr/bin/env", {"pdfinfo", "-f", "1", "-l", "9", "netz.pdf"});
  ASSERT_EQ(info.code, 0) << info.fehler;
  EXPECT_NE(info.ausgabe.find("Pages:           9\n"), std::string::npos) << info.ausgabe;
  EXPECT_NE(info.ausgabe.find("Title:           Hydraulische Berechnung netz – Musterstraße\n"),
            std::string::npos)
      << info.ausgabe;
  // Every page A4 landscape, 297 x 210 mm = 841.9 x 595.3 pt, none wider.
  int seiten = 0;
  for (std::size_t p = info.ausgabe.find("\nPage "); p != std::string::npos;
       p = info.ausgabe.find("\nPage ", p + 1)) {
    std::string zeile = info.ausgabe.substr(p + 1, info.ausgabe.find('\n', p + 1) - p - 1);
    if (zeile.find(" size:") == std::string::npos) continue;  // the page's rotation
    int seite = 0;
    double breite = 0, hoehe = 0;
    ASSERT_EQ(
        std::sscanf(info.ausgabe.c_str() + p, " Page %d size: %lf x %lf", &seite, &breite, &hoehe),
        3);
    EXPECT_EQ(seite, seiten + 1);
    EXPECT_NEAR(breite, 841.9, 1.0);
    EXPECT_NEAR(hoehe, 595.3, 1.0);
    ++seiten;
  }
  EXPECT_EQ(seiten, 9);

  Ergebnis text = LaufBefehl("/usr/bin/env", {"pdftotext", "-layout", "netz.pdf", "-"});
  ASSERT_EQ(text.code, 0) << text.fehler;
  std::string flach = Flach(text.ausgabe);
  // The title, each reach's row of table 3 with its Qgesamt (and kb), the
  // overloaded reach 2 marked "!" (the text layer may or may not keep the
  // blank before it), and every finding and note of the check.
  // Numbers with the decimal comma.
  for (const char* soll : {"Projekt netz", "Musterstraße", "1 82,03 1,50", "3 100,00 1,50",
                           "4 50,00 1,50", "5 50,00 1,50"})
    EXPECT_NE(flach.find(soll), std::string::npos) << soll << " in " << flach;
  EXPECT_TRUE(flach.find("2 ! 150,00 1,50") != std::string::npos ||
              flach.find("2! 150,00 1,50") != std::string::npos)
      << flach;
  plan::ProjektLesen("netz", Dialogprojekt());
  std::string pruefung = plan::Pruefen(Dialogprojekt()).text;
  for (std::size_t a = 0; a < pruefung.size();) {
    std::size_t e2 = pruefung.find('\n', a);
    std::string zeile = pruefung.substr(a, e2 - a);
    a = e2 + 1;
    if (zeile.rfind("Hinweis: ", 0) == 0) zeile = zeile.substr(9);
    for (std::size_t i = 1; i + 1 < zeile.size(); ++i)
      if (zeile[i] == '.' && std::isdigit(static_cast<unsigned char>(zeile[i - 1])) &&
          std::isdigit(static_cast<unsigned char>(zeile[i + 1])))
        zeile[i] = ',';
    EXPECT_NE(flach.find(Flach(zeile)), std::string::npos) << zeile;
  }

  // The first page, rendered in grey at 20 dpi: some ink, far from all.
  Ergebnis bild = LaufBefehl("/usr/bin/env", {"pdftoppm", "-r", "20", "-gray", "-singlefile", "-f",
                                              "1", "-l", "1", "netz.pdf", "seite"});
  ASSERT_EQ(bild.code, 0) << bild.fehler;
  std::string pgm = LiesDatei("seite.pgm");
  int breite = 0, hoehe = 0, hoechst = 0, kopf = 0;
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &breite, &hoehe, &hoechst, &kopf), 3);
  ASSERT_EQ(pgm.size(), static_cast<std::size_t>(kopf + 1 + breite * hoehe));
  std::size_t dunkel = 0;
  for (std::size_t i = kopf + 1; i < pgm.size(); ++i)
    if (static_cast<unsigned char>(pgm[i]) < 160) ++dunkel;
  std::size_t alle = static_cast<std::size_t>(breite) * hoehe;
  EXPECT_GT(dunkel, alle / 500) << "die erste Seite ist leer";
  EXPECT_LT(dunkel, alle / 2);
}

// The tables of values set in columns stay tables in the PDF's tags: each
// with its caption, a head cell (TH) of every column, and the column's
// values, in the rows' order, in one cell (TD) under its head.
TEST_F(Bericht, DieTabellenBleibenTabellenDesPdf) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  ASSERT_EQ(Kanalplan({"bericht", "netz", "--pdf", "netz.pdf"}).code, 0);
  Ergebnis tags = LaufBefehl("/usr/bin/env", {"pdfinfo", "-struct-text", "netz.pdf"});
  ASSERT_EQ(tags.code, 0) << tags.fehler;
  const std::string& t = tags.ausgabe;
  // The captions by their numbers: poppler's text of the tags ends a word at
  // a ligature ("Abﬂ").
  for (const char* titel : {"Tabelle 1: ", "Tabelle 2: ", "Tabelle 3: ", "Tabelle 4: "}) {
    const std::size_t titelAn = t.find(std::string("\"") + titel);
    ASSERT_NE(titelAn, std::string::npos) << titel << " in\n" << t;
    const std::size_t tabelle = t.rfind("Table (block)", titelAn);
    ASSERT_NE(tabelle, std::string::npos) << titel;
    EXPECT_NE(t.rfind("Caption", titelAn), std::string::npos);
    EXPECT_LT(tabelle, t.rfind("Caption", titelAn)) << titel;
    const std::size_t kopf = t.find("TH ", titelAn), kan = t.find("\"Kan.\"", titelAn);
    ASSERT_NE(kopf, std::string::npos) << titel;
    EXPECT_LT(kopf, kan) << titel;
    // The first column's cell: the reach numbers 1 to 5.
    const std::size_t zelle = t.find("  TD:", kan);
    ASSERT_NE(zelle, std::string::npos) << titel;
    std::string werte;
    for (std::size_t a = t.find('"', zelle); a != std::string::npos && a < t.find("  TD:", zelle + 1);
         a = t.find('"', t.find('"', a + 1) + 1))
      werte += t.substr(a + 1, t.find('"', a + 1) - a - 1);
    EXPECT_EQ(werte, "12345") << titel << "\n" << t.substr(zelle, 600);
  }
}

// The drawings, printed as images, stay figures of the PDF's tags with
// their text, and that text stays text: a section's caption over a figure
// that holds the section's own title and band heads, which the text layer
// has as words. The check's findings are a paragraph under their heading,
// begun by the first finding, each finding after its bullet.
TEST_F(Bericht, DieZeichnungenBleibenFigurenMitIhremText) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  ASSERT_EQ(Kanalplan({"bericht", "netz", "--pdf", "netz.pdf"}).code, 0);
  Ergebnis tags = LaufBefehl("/usr/bin/env", {"pdfinfo", "-struct-text", "netz.pdf"});
  ASSERT_EQ(tags.code, 0) << tags.fehler;
  const std::string& t = tags.ausgabe;
  const std::size_t titel = t.find("\"Längsschnitt 1: ");
  ASSERT_NE(titel, std::string::npos) << t;
  const std::size_t figur = t.find("Figure\n", titel);
  ASSERT_NE(figur, std::string::npos) << t.substr(titel, 400);
  const std::size_t text = t.find('"', figur);
  ASSERT_NE(text, std::string::npos);
  const std::string inhalt = t.substr(text, t.find('\n', text) - text);
  for (const char* soll : {"Längsschnitt netz", "Schacht", "Sohle [m ü. NHN]"})
    EXPECT_NE(inhalt.find(soll), std::string::npos) << soll << " in " << inhalt;
  Ergebnis woerter = LaufBefehl("/usr/bin/env", {"pdftotext", "netz.pdf", "-"});
  ASSERT_EQ(woerter.code, 0) << woerter.fehler;
  EXPECT_NE(woerter.ausgabe.find("Längsschnitt netz"), std::string::npos);

  const std::size_t befunde = t.find("\"Befunde\"");
  ASSERT_NE(befunde, std::string::npos) << t;
  const std::size_t absatz = t.find("P (block)", befunde);
  ASSERT_NE(absatz, std::string::npos) << t.substr(befunde, 400);
  plan::ProjektLesen("netz", Dialogprojekt());
  const plan::Pruefbericht bericht = plan::Pruefen(Dialogprojekt());
  ASSERT_FALSE(bericht.befundliste.empty());
  // The paragraph's text: poppler's text of the tags ends at a ligature.
  const std::size_t anfang = t.find('"', absatz);
  ASSERT_NE(anfang, std::string::npos);
  const std::string liste = t.substr(anfang, t.find('\n', anfang) - anfang);
  const std::string erster =
      "\u2022\u2002Kanal " + std::to_string(bericht.befundliste.front().kanal) + ": ";
  EXPECT_EQ(liste.find(erster), 1u) << liste;
  EXPECT_NE(liste.find("\u2022", erster.size()), std::string::npos) << liste;
}

// The title page of a submission: the fields given, each once, the
// author's address on its lines, the field for signature and stamp, and
// still one page; without them only what the project itself says, and the
// date of the report is today's.
TEST_F(Bericht, TitelblattMitDenAngabenDerEinreichung) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  Ergebnis e =
      Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "--auftraggeber", "Stadtwerke Musterstadt",
                 "--verfasser", "Ingenieurbüro Muster\nHauptstraße 1\n12345 Musterstadt",
                 "--gemeinde", "Musterstadt", "--planungsphase", "Entwurfsplanung", "--anlage",
                 "3.1", "--datum", "24.12.2026"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  Ergebnis text = LaufBefehl("/usr/bin/env", {"pdftotext", "-f", "1", "-l", "1", "netz.pdf", "-"});
  ASSERT_EQ(text.code, 0) << text.fehler;
  const std::string seite = text.ausgabe;
  for (const char* soll : {"Anlage 3.1", "Vorhabenträger / Auftraggeber", "Stadtwerke Musterstadt",
                           "Gemeinde", "Planungsphase", "Entwurfsplanung", "Verfasser",
                           "Ingenieurbüro Muster\nHauptstraße 1\n"
                           "12345 Musterstadt",
                           "Datum des Berichts", "24.12.2026", "Stand der Arbeitsdateien",
                           "Aufgestellt", "Unterschrift", "Stempel", "Ort, Datum"})
    EXPECT_NE(seite.find(soll), std::string::npos) << soll << " in\n" << seite;
  Ergebnis info = LaufBefehl("/usr/bin/env", {"pdfinfo", "netz.pdf"});
  EXPECT_NE(info.ausgabe.find("Pages:           9\n"), std::string::npos) << info.ausgabe;

  ASSERT_EQ(Kanalplan({"bericht", "netz", "--pdf", "ohne.pdf"}).code, 0);
  const std::string ohne =
      LaufBefehl("/usr/bin/env", {"pdftotext", "-f", "1", "-l", "1", "ohne.pdf", "-"}).ausgabe;
  for (const char* fehlt : {"Anlage", "Auftraggeber", "Gemeinde", "Planungsphase", "Verfasser"})
    EXPECT_EQ(ohne.find(fehlt), std::string::npos) << fehlt;
  EXPECT_NE(ohne.find("Datum des Berichts"), std::string::npos);
  EXPECT_NE(ohne.find(plan::Heute()), std::string::npos) << ohne;
  EXPECT_NE(ohne.find("Unterschrift"), std::string::npos);
}

// A network 300 m wide, which A4 would show at 1:2000 only: its site plan
// has a page of A3 landscape (1191 x 842 pt) of its own between A4 pages,
// and is laid out at the A3 width, not cut at the A4 one: the words at the
// plan's right edge stand beyond 842 pt and within the page.
TEST_F(Bericht, LageplanAufA3UngeschnittenZwischenA4Seiten) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  plan::Register namen;
  namen.epsg = 25832;
  namen.kanaele[1] = {"H1", "S1", "S2", "", {}};
  namen.kanaele[2] = {"H2", "S2", "S3", "", {}};
  namen.kanaele[3] = {"H3", "S3", "S4", "", {}};
  for (int i = 0; i < 4; ++i)
    namen.schaechte.push_back(
        {"S" + std::to_string(i + 1), Float48(30000.0L + 100.0L * i), Float48(5000.0L), {}});
  plan::ZufluesseFesthalten(namen, Dialogprojekt());
  SchreibeDatei(dir_.datei("netz.kanalplan.json"), plan::RegisterText(namen));
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "--veraltet-zulassen"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  Ergebnis info = LaufBefehl("/usr/bin/env", {"pdfinfo", "-f", "1", "-l", "99", "netz.pdf"});
  ASSERT_EQ(info.code, 0) << info.fehler;
  std::vector<int> a3;
  int seiten = 0;
  for (std::size_t p = info.ausgabe.find("\nPage "); p != std::string::npos;
       p = info.ausgabe.find("\nPage ", p + 1)) {
    int seite = 0;
    double breite = 0, hoehe = 0;
    if (std::sscanf(info.ausgabe.c_str() + p, " Page %d size: %lf x %lf", &seite, &breite,
                    &hoehe) != 3)
      continue;  // the page's rotation
    ++seiten;
    if (std::abs(breite - 1190.6) < 1.0 && std::abs(hoehe - 841.9) < 1.0) {
      a3.push_back(seite);
    } else {
      EXPECT_NEAR(breite, 841.9, 1.0) << seite;
      EXPECT_NEAR(hoehe, 595.3, 1.0) << seite;
    }
  }
  ASSERT_EQ(a3.size(), 1u) << info.ausgabe;
  EXPECT_GT(a3.front(), 1);
  EXPECT_LT(a3.front(), seiten);
  const std::string seite = std::to_string(a3.front());
  Ergebnis text =
      LaufBefehl("/usr/bin/env", {"pdftotext", "-bbox", "-f", seite, "-l", seite, "netz.pdf", "-"});
  ASSERT_EQ(text.code, 0) << text.fehler;
  EXPECT_NE(text.ausgabe.find(">Lageplan<"), std::string::npos) << text.ausgabe;
  EXPECT_NE(text.ausgabe.find(">1:1000<"), std::string::npos) << text.ausgabe;
  // The reference system stands at the plan's lower right corner.
  std::size_t wort = text.ausgabe.find(">Lagebezug:<");
  ASSERT_NE(wort, std::string::npos) << text.ausgabe;
  std::size_t zeile = text.ausgabe.rfind("<word", wort);
  double x0 = 0, y0 = 0, x1 = 0;
  ASSERT_EQ(std::sscanf(text.ausgabe.c_str() + zeile,
                        "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &x0, &y0, &x1),
            3);
  EXPECT_GT(x0, 841.9);
  std::size_t letztes = text.ausgabe.find("</line>", wort);
  std::size_t vorher = text.ausgabe.rfind("<word", letztes);
  ASSERT_EQ(std::sscanf(text.ausgabe.c_str() + vorher,
                        "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &x0, &y0, &x1),
            3);
  EXPECT_LT(x1, 1190.6 - 30.0);  // within the right margin of 12 mm = 34 pt
}

// Sections follow one another: two short side branches (reaches 4 and 5,
// 40 m each, both joining reach 3 beside the main path 1-2-3) are narrow
// enough to stand side by side, so they share a page.
TEST_F(Bericht, KurzeNebenstraengeTeilenSichEineSeite) {
  if (EchterBrowser().empty()) GTEST_SKIP() << "kein Chromium gefunden";
  for (int i : {4, 5}) {
    Kanaele(i).AnzZufluesse = 0;
    Kanaele(i).Zufluss[1] = 0;
  }
  Kanal& k3 = Kanaele(3);
  k3.AnzZufluesse = 3;
  k3.Zufluss[1] = 2;
  k3.Zufluss[2] = 4;
  k3.Zufluss[3] = 5;
  Speichern("netz");
  // The hand-made values are not those of the formulas.
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "--veraltet-zulassen"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  Ergebnis info = LaufBefehl("/usr/bin/env", {"pdfinfo", "netz.pdf"});
  std::size_t p = info.ausgabe.find("Pages:");
  ASSERT_NE(p, std::string::npos) << info.ausgabe;
  int seiten = std::atoi(info.ausgabe.c_str() + p + 6);
  std::vector<int> seiteVon(4, 0);  // the page of sections 1, 2 and 3
  for (int s = 1; s <= seiten; ++s) {
    Ergebnis text = LaufBefehl("/usr/bin/env", {"pdftotext", "-f", std::to_string(s), "-l",
                                                std::to_string(s), "netz.pdf", "-"});
    ASSERT_EQ(text.code, 0) << text.fehler;
    for (int n = 1; n <= 3; ++n)
      if (text.ausgabe.find("Längsschnitt " + std::to_string(n) + ": ") != std::string::npos)
        seiteVon[n] = s;
  }
  EXPECT_GT(seiteVon[1], 0);
  EXPECT_GT(seiteVon[2], 0);
  EXPECT_EQ(seiteVon[2], seiteVon[3]);
}

// The page as Chromium lays it out at the width of the printed area (A4
// landscape less the margins, 297 - 24 mm = 273 mm = 1032 CSS pixels),
// with a value far too wide for its column: a script added to a copy of
// the document reports every element that reaches past the right edge,
// and a screenshot of the first screen shows ink.
TEST_F(Bericht, ImBrowserNichtLeerUndNichtsUeberDemRechtenRand) {
  std::string browser = EchterBrowser();
  if (browser.empty()) GTEST_SKIP() << "kein Chromium gefunden";
  Kanaele(3).l_ges = 12345678.0L;  // a length of twelve thousand kilometres
  Kanaele(3).Qr_ges = 98765.4321L;
  Speichern("netz");
  Ergebnis e = Kanalplan({"bericht", "netz", "-o", "netz.html", "--titel",
                          std::string(300, 'W')});  // a title without a place to break
  ASSERT_EQ(e.code, 0) << e.fehler;
  std::string html = LiesDatei("netz.html");
  std::size_t ende = html.rfind("</body>");
  ASSERT_NE(ende, std::string::npos);
  // No scroll bar, so the page is laid out at the whole width.
  html.insert(ende,
              "<style>html { scrollbar-width: none; }</style>"
              "<script>var w = document.documentElement.clientWidth, weit = [];"
              "document.querySelectorAll('body *').forEach(function (e) {"
              "  if (e.closest('svg') && e.tagName.toLowerCase() !== 'svg') return;"
              "  var r = e.getBoundingClientRect();"
              "  if (r.right > w + 0.5) weit.push(e.tagName + ' ' + Math.round(r.right)); });"
              "var s = document.documentElement.scrollWidth;"
              "if (s > w) weit.unshift('Seite ' + s);"
              "document.title = 'BREITE ' + w + ' WEIT[' + weit.slice(0, 8).join('; ') + ']';"
              "</script>");
  SchreibeDatei("pruefung.html", html);
  Ergebnis dom = LaufBefehl(
      browser,
      {"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
       "--disable-component-update", "--disable-sync", "--user-data-dir=" + dir_.datei("profil"),
       "--window-size=1032,800", "--dump-dom", "--screenshot=" + dir_.datei("erste.png"),
       ::geteuid() == 0 ? "--no-sandbox" : "--no-first-run",
       "file://" + dir_.datei("pruefung.html")});
  ASSERT_EQ(dom.code, 0) << dom.fehler;
  std::size_t an = dom.ausgabe.find("<title>BREITE ");
  ASSERT_NE(an, std::string::npos) << dom.ausgabe.substr(0, 400);
  std::string titel = dom.ausgabe.substr(an + 7, dom.ausgabe.find("</title>", an) - an - 7);
  EXPECT_NE(titel.find("BREITE 1032 "), std::string::npos) << titel;
  EXPECT_NE(titel.find("WEIT[]"), std::string::npos) << titel;

  Ergebnis tinte = LaufBefehl(
      "/usr/bin/env", {"python3", KANALNETZ_QUELLEN "/tests/document/png_tinte.py", "erste.png"});
  ASSERT_EQ(tinte.code, 0) << tinte.fehler;
  long breite = 0, hoehe = 0, dunkel = 0;
  ASSERT_EQ(std::sscanf(tinte.ausgabe.c_str(), "%ld %ld %ld", &breite, &hoehe, &dunkel), 3);
  EXPECT_EQ(breite, 1032);
  EXPECT_GT(dunkel, breite * hoehe / 500) << "der Bildschirm ist leer";
  EXPECT_LT(dunkel, breite * hoehe / 2);
}

// --- stand-in browsers -----------------------------------------------------

// The stand-in writes its arguments, one a line, and a small whole PDF to
// the name after --print-to-pdf=.
const std::string SchreibtPdf =
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/argumente\"\n"
    "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*)\n"
    "  printf '%%PDF-1.4\\nErsatz\\n%%%%EOF\\n' > \"${a#--print-to-pdf=}\";; esac; done\n";

TEST_F(Bericht, DerBrowserWirdOhneShellMitSeinenOptionenGestartet) {
  Umgebung browser("KANALPLAN_BROWSER", Ersatzbrowser("ersatz", SchreibtPdf));
  // A name a shell would take apart, run and expand.
  const std::string ziel = "Bericht $(touch gehackt) `touch gehackt` ; \"x\" 'y' *.pdf";
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", ziel, "-o", "netz.html"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(LiesDatei(ziel), "%PDF-1.4\nErsatz\n%%EOF\n");
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"argumente", "ersatz", "netz.DAT",
                                                        "netz.SEQ", "netz.html", ziel}));
  EXPECT_NE(LiesDatei("netz.html").find("<!DOCTYPE html>"), std::string::npos);

  std::vector<std::string> argumente;
  std::string alle = LiesDatei("argumente");
  for (std::size_t a = 0; a < alle.size();) {
    std::size_t e2 = alle.find('\n', a);
    argumente.push_back(alle.substr(a, e2 - a));
    a = e2 + 1;
  }
  std::set<std::string> gesetzt(argumente.begin(), argumente.end());
  for (const char* option :
       {"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--no-pdf-header-footer"})
    EXPECT_TRUE(gesetzt.count(option)) << option;
  EXPECT_EQ(gesetzt.count("--no-sandbox"), ::geteuid() == 0 ? 1u : 0u);
  std::string profil, pdf;
  for (const auto& a : argumente) {
    if (a.rfind("--user-data-dir=", 0) == 0) profil = a.substr(16);
    if (a.rfind("--print-to-pdf=", 0) == 0) pdf = a.substr(15);
  }
  // A fresh profile, gone afterwards; the PDF printed first beside it in
  // the same work directory, never under the target's name.
  ASSERT_FALSE(profil.empty());
  EXPECT_EQ(profil[0], '/');
  EXPECT_FALSE(std::filesystem::exists(profil)) << profil;
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(std::filesystem::path(pdf).parent_path(), std::filesystem::path(profil).parent_path())
      << pdf;
  EXPECT_FALSE(std::filesystem::exists(pdf)) << pdf;
  EXPECT_EQ(argumente.back().rfind("file:///", 0), 0u) << argumente.back();
}

// The browser is given the document as its HTML file holds it, with one rule
// more that keeps the body off a screen, so that the pages are laid out for
// print alone, and its tables of values set in columns with the rules for
// them; the file written beside the PDF keeps its screen layout and its
// tables of a cell per value.
TEST_F(Bericht, DerBrowserBekommtDasDokumentNurFuerDenDruck) {
  Umgebung browser("KANALPLAN_BROWSER",
                   Ersatzbrowser("ersatz",
                                 "for a in \"$@\"; do :; done\n"
                                 "cp \"${a#file://}\" \"$(dirname \"$0\")/gedruckt.html\"\n" +
                                     SchreibtPdf));
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "-o", "netz.html"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string datei = LiesDatei("netz.html"), gedruckt = LiesDatei("gedruckt.html");
  std::string regeln = "@media screen { body { display: none; } }\n";
  plan::SpaltensatzAnhaengen(regeln);
  plan::BefundregelnAnhaengen(regeln);
  plan::BilderregelnAnhaengen(regeln);
  EXPECT_EQ(datei.find("@media screen { body { display: none; } }"), std::string::npos);
  EXPECT_EQ(datei.find("spalten"), std::string::npos);
  const std::string gesetzt =
      plan::ZeichnungenAlsBilder(plan::BefundeAlsBloecke(plan::TabellenInSpalten(datei)));
  const std::size_t ende = gesetzt.find("</style>");
  ASSERT_NE(ende, std::string::npos);
  EXPECT_EQ(gedruckt, gesetzt.substr(0, ende) + regeln + gesetzt.substr(ende));
  // The four tables of the print report, each set.
  std::size_t gesetzte = 0;
  for (std::size_t p = gedruckt.find("<tr class=\"spalten\">"); p != std::string::npos;
       p = gedruckt.find("<tr class=\"spalten\">", p + 1))
    ++gesetzte;
  EXPECT_EQ(gesetzte, 4u);
  // The check's findings one paragraph, and no drawing left in the page:
  // the sections and the chart are images.
  EXPECT_NE(gedruckt.find("<p class=\"befunde\">"), std::string::npos);
  EXPECT_EQ(gedruckt.find("<svg "), std::string::npos);
  EXPECT_NE(gedruckt.find("<img class=\"laengsschnitt\""), std::string::npos);
  EXPECT_NE(gedruckt.find("<img class=\"auslastung\""), std::string::npos);
}

// The PDF is saved as every output file: through a symbolic link into the
// file it names, the link kept; into a device as it is, never renamed over.
TEST_F(Bericht, PdfDurchEinenLinkUndInEinGeraet) {
  Umgebung browser("KANALPLAN_BROWSER", Ersatzbrowser("ersatz", SchreibtPdf));
  SchreibeDatei("alt.pdf", "alt");
  ASSERT_EQ(::symlink("alt.pdf", "link.pdf"), 0);
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "link.pdf"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_TRUE(std::filesystem::is_symlink("link.pdf"));
  EXPECT_EQ(LiesDatei("alt.pdf"), "%PDF-1.4\nErsatz\n%%EOF\n");

  // A device node of its own, as /dev/full: the write fails, the node stays.
  if (::mknod("voll", S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "mknod needs root";
  e = Kanalplan({"bericht", "netz", "--pdf", "voll"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("voll kann nicht geschrieben werden: Fehler 101"), std::string::npos)
      << e.fehler;
  struct stat st {};
  ASSERT_EQ(::lstat("voll", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"alt.pdf", "argumente", "ersatz", "link.pdf", "netz.DAT",
                                   "netz.SEQ", "voll"}));
}

TEST_F(Bericht, EinFehlschlagDesBrowsersLaesstKeineDatei) {
  struct Fall {
    const char* was;
    const char* rumpf;
  };
  const Fall faelle[] = {
      {"half a file, then success",
       "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*)\n"
       "  printf '%%PDF-1.4\\nhalb' > \"${a#--print-to-pdf=}\";; esac; done\n"},
      {"a whole file, then failure",
       "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*)\n"
       "  printf '%%PDF-1.4\\n%%%%EOF\\n' > \"${a#--print-to-pdf=}\";; esac; done\n"
       "echo 'kaputt' >&2\nexit 3\n"},
      {"no file at all", "exit 0\n"},
      {"killed", "kill -9 $$\n"},
  };
  SchreibeDatei("netz.pdf", "alt");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Umgebung browser("KANALPLAN_BROWSER", Ersatzbrowser("ersatz", f.rumpf));
    Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "-o", "netz.html"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler.rfind("kanalplan: ", 0), 0u) << e.fehler;
    EXPECT_EQ(LiesDatei("netz.pdf"), "alt");
    EXPECT_EQ(Verzeichnisinhalt(),
              (std::set<std::string>{"ersatz", "netz.DAT", "netz.SEQ", "netz.pdf"}));
  }
}

TEST_F(Bericht, EinHaengenderBrowserWirdBeendet) {
  std::string browser =
      Ersatzbrowser("ersatz", "sleep 30 &\necho $! > \"$(dirname \"$0\")/kind\"\nwait\n");
  std::string pdf, fehler;
  EXPECT_FALSE(plan::PdfDrucken(browser, "<!DOCTYPE html>", 1, pdf, fehler));
  EXPECT_NE(fehler.find("nicht in 1 Sekunden"), std::string::npos) << fehler;
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"ersatz", "kind", "netz.DAT", "netz.SEQ"}));
  // The browser's own helper went with it: gone, or a zombie awaiting init.
  std::string kind = LiesDatei("kind");
  ASSERT_FALSE(kind.empty());
  std::string stat = LiesDatei("/proc/" + std::to_string(std::atoi(kind.c_str())) + "/stat");
  if (!stat.empty()) {
    EXPECT_NE(stat.find(") Z "), std::string::npos) << stat;
  }
}

TEST_F(Bericht, EineUnterbrechungBeendetDenDruck) {
  // The stand-in interrupts kanalplan, its parent, and then waits; Ctrl-C
  // at the terminal does the same.
  Umgebung browser(
      "KANALPLAN_BROWSER",
      Ersatzbrowser("ersatz",
                    "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*)\n"
                    "  printf '%%PDF-1.4\\nhalb' > \"${a#--print-to-pdf=}\";; esac; done\n"
                    "kill -INT $PPID\nsleep 30\n"));
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf"});
  // Ended by the signal, as every other command is.
  EXPECT_EQ(e.code, 128 + SIGINT) << e.fehler;
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"ersatz", "netz.DAT", "netz.SEQ"}));
}

// Every target is looked at before the browser is started, and the PDF and
// the HTML are replaced together: a missing directory for the HTML, or an
// HTML that cannot be written, leaves the old PDF as it was.
TEST_F(Bericht, PdfUndHtmlZusammenOderKeines) {
  Umgebung browser("KANALPLAN_BROWSER",
                   Ersatzbrowser("ersatz", "touch \"$(dirname \"$0\")/gedruckt\"\n" + SchreibtPdf));
  SchreibeDatei("both.pdf", "alt");
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "both.pdf", "-o", "fehlt/x.html"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: fehlt/x.html kann nicht geschrieben werden: Fehler 003, Pfad nicht "
            "gefunden.\n");
  EXPECT_FALSE(std::filesystem::exists("gedruckt"));
  EXPECT_EQ(LiesDatei("both.pdf"), "alt");

  // A device as /dev/full for the HTML: printed, but neither is replaced.
  if (::mknod("voll", S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "mknod needs root";
  e = Kanalplan({"bericht", "netz", "--pdf", "both.pdf", "-o", "voll"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Die Dateien both.pdf und voll können nicht geschrieben werden: Fehler 101, "
            "Schreibfehler.\n");
  EXPECT_TRUE(std::filesystem::exists("gedruckt"));
  EXPECT_EQ(LiesDatei("both.pdf"), "alt");
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"argumente", "both.pdf", "ersatz", "gedruckt", "netz.DAT",
                                   "netz.SEQ", "voll"}));
}

// A target in a directory that takes no new file (write-protected, for a
// user who is not root) is found before the browser is started, not after
// the print.
TEST_F(Bericht, SchreibgeschuetztesVerzeichnisVorDemDruck) {
  Umgebung browser("KANALPLAN_BROWSER",
                   Ersatzbrowser("ersatz", "touch \"$(dirname \"$0\")/gedruckt\"\n" + SchreibtPdf));
  std::filesystem::create_directory("zu");
  ::chmod("zu", 0555);
  KindOptionen unprivilegiert;
  unprivilegiert.unprivilegiert = true;
  for (const Argumente& a : {Argumente{"bericht", "netz", "--pdf", "zu/x.pdf"},
                             Argumente{"bericht", "netz", "--pdf", "x.pdf", "-o", "zu/x.html"}}) {
    SCOPED_TRACE(a.back());
    Ergebnis e = Kanalplan(a, unprivilegiert);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler, "kanalplan: " + a.back() +
                            " kann nicht geschrieben werden: Fehler 005, Zugriff verweigert.\n");
    EXPECT_FALSE(std::filesystem::exists("gedruckt"));
  }
  EXPECT_TRUE(std::filesystem::is_empty("zu"));
  EXPECT_FALSE(std::filesystem::exists("x.pdf"));
}

// What the browser leaves wrong is named as such: no PDF at all after a
// run without error, and a PDF beyond any document's size (not read).
TEST_F(Bericht, WasDerBrowserFalschMachtHeisstSo) {
  struct Fall {
    const char* rumpf;
    const char* meldung;  // after "Der Browser <pfad> "
  };
  const Fall faelle[] = {
      {"exit 0\n", "endete ohne Fehler, hat aber kein PDF geschrieben."},
      {"for a in \"$@\"; do case \"$a\" in --print-to-pdf=*)\n"
       "  p=\"${a#--print-to-pdf=}\"; printf '%%PDF-1.4\\n' > \"$p\"; truncate -s 300M \"$p\";;\n"
       "esac; done\n",
       "hat ein PDF über 256 MiB geschrieben; verworfen."},
  };
  for (const Fall& f : faelle) {
    const std::string browser = Ersatzbrowser("ersatz", f.rumpf);
    Umgebung gewaehlt("KANALPLAN_BROWSER", browser);
    Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler, "kanalplan: Der Browser " + browser + " " + f.meldung + "\n");
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"ersatz", "netz.DAT", "netz.SEQ"}));
  }
}

// The browser gets nothing of the run: no descriptor but its three, its
// home, XDG and temporary directories inside the work directory; it dies with
// kanalplan when that is killed with -9, even after leaving the process
// group (setsid); and the next run removes the work directory the killed
// one left.
TEST_F(Bericht, DerBrowserLebtNichtLaengerAlsKanalplan) {
  if (::access("/usr/bin/perl", X_OK) != 0) GTEST_SKIP() << "perl for setsid is missing";
  const std::string tmp = dir_.datei("tmp");
  std::filesystem::create_directory(tmp);
  Umgebung temporaer("TMPDIR", tmp);
  const std::string browser = Ersatzbrowser(
      "ersatz",
      "d=\"$(dirname \"$0\")\"\n"
      "for a in \"$@\"; do case \"$a\" in --user-data-dir=*) echo \"${a#--user-data-dir=}\" > "
      "\"$d/profil\";; esac; done\n"
      "echo \"$HOME\" > \"$d/home\"\n"
      "env | grep -e '^XDG_' -e '^TMPDIR=' | sort > \"$d/xdg\"\n"
      "exec /usr/bin/perl -e 'use POSIX; opendir(my $v, \"/proc/self/fd\"); "
      "open(my $l, \">\", $ARGV[1]) or die; for (readdir $v) { next if /^\\./; "
      "my $z = readlink(\"/proc/self/fd/$_\"); print $l \"$_ $z\\n\" } close $l; "
      "POSIX::setsid(); open(my $f, \">\", $ARGV[0]) or die; "
      "print $f \"$$\\n\"; close $f; sleep 60' \"$d/pid\" \"$d/fds\"\n");
  Umgebung gewaehlt("KANALPLAN_BROWSER", browser);
  pid_t kanalplan = ::fork();
  if (kanalplan == 0) {
    int leer = ::open("/dev/null", O_RDWR);
    ::dup2(leer, 0);
    ::dup2(leer, 1);
    ::dup2(leer, 2);
    ::execl(KANALPLAN_PROGRAMM, KANALPLAN_PROGRAMM, "bericht", "netz", "--pdf", "netz.pdf",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string pid;
  for (int i = 0; i < 1000 && (pid.empty() || pid.back() != '\n'); ++i) {
    ::usleep(10000);
    pid = LiesDatei("pid");
  }
  ASSERT_FALSE(pid.empty()) << "the stand-in never started";
  const pid_t brauser = std::atoi(pid.c_str());

  const std::string profil = LiesDatei("profil");
  const std::string arbeit =
      std::filesystem::path(profil.substr(0, profil.size() - 1)).parent_path();
  EXPECT_EQ(arbeit.rfind(tmp + "/kanalplan-", 0), 0u) << arbeit;
  EXPECT_EQ(LiesDatei("home"), arbeit + "/home\n");
  std::string xdg = LiesDatei("xdg");
  for (const char* name :
       {"TMPDIR=", "XDG_CACHE_HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR="}) {
    std::size_t an = xdg.find(name);
    ASSERT_NE(an, std::string::npos) << name;
    EXPECT_EQ(xdg.compare(an + std::strlen(name), arbeit.size(), arbeit), 0) << xdg;
  }
  // 0 and 1 /dev/null, 2 the log; beyond them only what the stand-in opened
  // itself (its script, the listing and its file).
  std::string fds = LiesDatei("fds");
  EXPECT_NE(fds.find("0 /dev/null\n"), std::string::npos) << fds;
  EXPECT_NE(fds.find("1 /dev/null\n"), std::string::npos) << fds;
  EXPECT_NE(fds.find("2 " + arbeit + "/browser.log\n"), std::string::npos) << fds;
  for (std::size_t a = 0; a < fds.size();) {
    std::size_t e = fds.find('\n', a);
    std::string zeile = fds.substr(a, e - a);
    a = e + 1;
    if (std::atoi(zeile.c_str()) < 3) continue;
    const bool eigen = zeile.find("/proc/") != std::string::npos ||
                       zeile.find("/fds") != std::string::npos ||
                       zeile.find(browser) != std::string::npos;
    EXPECT_TRUE(eigen) << "a descriptor of the run: " << zeile;
  }

  ASSERT_EQ(::kill(kanalplan, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(kanalplan, &status, 0), kanalplan);
  // The browser goes with it: gone, or a zombie awaiting its new parent.
  bool weg = false;
  for (int i = 0; i < 500 && !weg; ++i) {
    std::string stat = LiesDatei("/proc/" + std::to_string(brauser) + "/stat");
    weg = stat.empty() || stat.find(") Z ") != std::string::npos;
    if (!weg) ::usleep(10000);
  }
  EXPECT_TRUE(weg) << "the browser outlived kanalplan";
  if (!weg) ::kill(brauser, SIGKILL);

  // The killed run's work directory, left behind: the next run removes it
  // (once it is older than the few seconds a starting run takes).
  ASSERT_TRUE(std::filesystem::exists(arbeit));
  struct timespec alt[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, arbeit.c_str(), alt, 0), 0);
  Umgebung schreibt("KANALPLAN_BROWSER", Ersatzbrowser("ersatz2", SchreibtPdf));
  Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(Bericht, OhneBrowserSagtEsWasGesuchtWurde) {
  TempVerzeichnis leer;  // a search path with no browser in it
  std::string pfad = leer.pfad();
  std::filesystem::current_path(dir_.pfad());
  {
    Umgebung suchpfad("PATH", pfad);
    Umgebung gewaehlt("KANALPLAN_BROWSER", std::nullopt);
    Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf", "-o", "netz.html"});
    EXPECT_EQ(e.code, 2);
    for (const char* name : {"chromium-headless-shell", "chrome-headless-shell", "chromium",
                             "chromium-browser", "google-chrome", "KANALPLAN_BROWSER"})
      EXPECT_NE(e.fehler.find(name), std::string::npos) << name << ": " << e.fehler;
  }
  {
    Umgebung gewaehlt("KANALPLAN_BROWSER", dir_.datei("gibtsnicht"));
    Ergebnis e = Kanalplan({"bericht", "netz", "--pdf", "netz.pdf"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("KANALPLAN_BROWSER=" + dir_.datei("gibtsnicht")), std::string::npos)
        << e.fehler;
  }
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.DAT", "netz.SEQ"}));
}

TEST_F(Bericht, ProjektNichtLesbarSchreibtNichts) {
  Umgebung browser("KANALPLAN_BROWSER", Ersatzbrowser("ersatz", SchreibtPdf));
  for (const Argumente& a :
       {Argumente{"bericht", "fehlt"}, Argumente{"bericht", "fehlt", "-o", "fehlt.html"},
        Argumente{"bericht", "fehlt", "--pdf", "fehlt.pdf", "-o", "f.html"}}) {
    Ergebnis e = Kanalplan(a);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_NE(e.fehler.find("kann nicht gelesen werden: Fehler 002"), std::string::npos)
        << e.fehler;
  }
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"ersatz", "netz.DAT", "netz.SEQ"}));
}

TEST_F(Bericht, AbgelehnteAufrufe) {
  Umgebung browser("KANALPLAN_BROWSER", Ersatzbrowser("ersatz", SchreibtPdf));
  for (const Argumente& a : {
           Argumente{"bericht", "netz", "--pdf", "netz.DAT"},  // a work file of the project
           Argumente{"bericht", "netz", "--pdf", "x", "-o", "x"},
           Argumente{"bericht", "netz", "--pdf", "x.pdf", "-o", "netz.SEQ"},  // no PDF either
           Argumente{"bericht", "netz", "--pdf", ""},
           Argumente{"bericht", "netz", "--pdf"},
           Argumente{"bericht", "netz", "--kanal", "1"},
           Argumente{"csv", "netz", "--titel", "x"},
       }) {
    Ergebnis e = Kanalplan(a);
    EXPECT_EQ(e.code, 2) << a.back();
    EXPECT_EQ(e.ausgabe, "");
  }
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"ersatz", "netz.DAT", "netz.SEQ"}));
}

TEST_F(Bericht, OhneZielAufDieStandardausgabe) {
  Ergebnis e = Kanalplan({"bericht", "netz", "--titel", "Musterstraße"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe.rfind("<!DOCTYPE html>\n<html lang=\"de\">", 0), 0u);
  EXPECT_NE(e.ausgabe.find("Musterstraße"), std::string::npos);
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.DAT", "netz.SEQ"}));
}

TEST(BrowserSuchen, GewaehltVorDemSuchpfadUndInDieserReihenfolge) {
  TempVerzeichnis dir;
  for (const char* d : {"a", "b"}) std::filesystem::create_directory(d);
  auto programm = [](const std::string& pfad, mode_t modus) {
    SchreibeDatei(pfad, "#!/bin/sh\n");
    ::chmod(pfad.c_str(), modus);
  };
  programm("a/google-chrome", 0755);
  programm("b/chromium", 0755);
  programm("a/chromium-browser", 0644);             // not executable: passed over
  std::filesystem::create_directory("a/chromium");  // a directory: passed over
  const std::string pfad = dir.pfad() + "/a:" + dir.pfad() + "/b";
  EXPECT_EQ(plan::BrowserSuchen("", pfad), dir.pfad() + "/b/chromium");
  EXPECT_EQ(plan::BrowserSuchen("", dir.pfad() + "/a"), dir.pfad() + "/a/google-chrome");
  EXPECT_EQ(plan::BrowserSuchen("google-chrome", pfad), dir.pfad() + "/a/google-chrome");
  EXPECT_EQ(plan::BrowserSuchen(dir.pfad() + "/b/chromium", ""), dir.pfad() + "/b/chromium");
  EXPECT_EQ(plan::BrowserSuchen("chromium-browser", pfad), "");
  EXPECT_EQ(plan::BrowserSuchen("", ""), "");
  EXPECT_EQ(plan::BrowserSuchen("", ":"), "");  // the current directory, twice
  // A headless shell before every full browser, Debian's before Google's,
  // wherever on the path it stands.
  for (const char* d : {"c", "d"}) std::filesystem::create_directory(d);
  programm("d/chrome-headless-shell", 0755);
  const std::string mitShell = pfad + ":" + dir.pfad() + "/d";
  EXPECT_EQ(plan::BrowserSuchen("", mitShell), dir.pfad() + "/d/chrome-headless-shell");
  programm("c/chromium-headless-shell", 0755);
  EXPECT_EQ(plan::BrowserSuchen("", mitShell + ":" + dir.pfad() + "/c"),
            dir.pfad() + "/c/chromium-headless-shell");
  EXPECT_EQ(plan::BrowserSuchen("chromium", mitShell), dir.pfad() + "/b/chromium");
}

}  // namespace
}  // namespace kanalnetz::test
