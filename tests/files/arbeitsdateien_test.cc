// The work files: the exact form of .SEQ and .DAT, reading them back bit for
// bit, the loose .SEQ files a person may write, the presence test, and the
// failures of load and save with the old files kept whole.
#include "files/arbeitsdateien.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/fehler.h"
#include "console/signale.h"
#include "doubles/dateistoerung.h"
#include "doubles/speicherdateisystem.h"
#include "doubles/speicherkonsole.h"
#include "files/dateisystem.h"
#include "files/kind.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

using test::DateiExistiert;
using test::ImKind;
using test::KindErgebnis;
using test::KindOptionen;
using test::Label40;
using test::LiesDatei;
using test::SchreibeDatei;
using test::Verzeichnisinhalt;
using test::Vorgabewerte;

// The .SEQ of the default values; `anzahl` is the count as written.
std::string VorgabeSeq(const std::string& anzahl) {
  return anzahl +
         " 1.10000000000000E+0002 2.40000000000000E+0002 1.20000000000000E+0001"
         " 1.50000000000006E-0003\r\n"
         " 6.00000000000364E-0001 3.00000000000000E+0002 5.00000000000000E-0001\r\n"
         " 4.00000000000091E-0001 1.50000000000000E+0002 1.00000000000000E+0000\r\n"
         " 3.49999999999909E-0001 1.00000000000000E+0002 1.00000000000000E+0000\r\n";
}

std::vector<Float48*> AlleWerte() {
  return {&r15,      &ws,     &qhh,
          &kbGebiet, &Psi[2], &Siedlungsdichte[2],
          &n[2],     &Psi[3], &Siedlungsdichte[3],
          &n[3],     &Psi[4], &Siedlungsdichte[4],
          &n[4]};
}

std::string Bytes(const Float48& x) {
  std::uint8_t b[6];
  x.inBytes(b);
  return std::string(reinterpret_cast<char*>(b), 6);
}

std::string WerteBytes() {
  std::string s;
  for (Float48* w : AlleWerte()) s += Bytes(*w);
  return s;
}

// A record from random bytes, every real with an exponent byte above 0 (a
// zero is stored as six zero bytes, so other zero patterns do not come
// back), its stored form returned.
std::string ZufallsSatz(std::mt19937_64& zufall) {
  std::string satz(KanalBytes, '\0');
  for (char& c : satz) c = static_cast<char>(zufall() & 0xFFu);
  std::vector<std::size_t> reelle = {6, 12, 18};
  for (std::size_t pos = 26; pos < KanalBytes; pos += 6) reelle.push_back(pos);
  for (std::size_t pos : reelle) satz[pos] = static_cast<char>(1 + zufall() % 255);
  return satz;
}

class Arbeitsdateien : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjektZuruecksetzen();
    FehlerLoeschen();
    DateiStoerungNach(0, 0);
    Mit("");
  }
  void TearDown() override { DateiStoerungNach(0, 0); }
  void Mit(const std::string& skript) {
    konsole_ = std::make_unique<SpeicherKonsole>(skript);
    KonsoleSetzen(konsole_.get());
  }
  const std::string& Bild() const { return konsole_->protokoll(); }
  // The save dialogue as the main sequence calls it; the stop of a script
  // that runs out comes back as its number.
  int Speichern(const std::string& skript) {
    Mit(skript);
    try {
      DatenSpeichern();
    } catch (const Programmende& ende) {
      return ende.code;
    }
    return AusstehenderFehler();
  }
  // A project of `anzahl` random records; their stored form is returned.
  std::string ZufallsProjekt(int anzahl, unsigned saat = 1) {
    std::mt19937_64 zufall(saat);
    std::string dat;
    AnzahlKanaele = static_cast<std::int16_t>(anzahl);
    for (int i = 1; i <= anzahl; ++i) {
      std::string satz = ZufallsSatz(zufall);
      Kanaele(i) = KanalAusBytes(reinterpret_cast<const std::uint8_t*>(satz.data()));
      dat += satz;
    }
    return dat;
  }

  test::TempVerzeichnis dir_;
  std::unique_ptr<SpeicherKonsole> konsole_;
};

std::string Prompt(const std::string& vorgabe, const std::string& antwort) {
  return Label40("Dateiname zur Speicherung ") + " [" + vorgabe + "] :" + antwort + "\r\n";
}

// --- The form of the files ---------------------------------------------

TEST_F(Arbeitsdateien, VorgabeprojektMitDreiKanaelen) {
  Vorgabewerte();
  AnzahlKanaele = 3;
  std::string seq = SeqInhalt(Dialogprojekt());
  EXPECT_EQ(seq, VorgabeSeq("3"));
  EXPECT_EQ(seq.size(), 308u);
  EXPECT_EQ(DatInhalt(Dialogprojekt()).size(), 3u * 182u);
}

TEST_F(Arbeitsdateien, LeeresProjekt) {
  Vorgabewerte();
  Arbeitsdatei = "leer";
  ASSERT_EQ(Speichern("\n"), 0);
  EXPECT_EQ(LiesDatei("leer.SEQ"), VorgabeSeq("0"));
  EXPECT_TRUE(DateiExistiert("leer.DAT"));
  EXPECT_EQ(LiesDatei("leer.DAT"), "");

  ProjektZuruecksetzen();
  AnzahlKanaele = 7;
  Arbeitsdatei = "leer";
  DatenLaden();
  EXPECT_EQ(AusstehenderFehler(), 0);
  EXPECT_EQ(AnzahlKanaele, 0);
  EXPECT_EQ(SeqInhalt(Dialogprojekt()), VorgabeSeq("0"));
}

// A negative value gets a blank before its minus sign, so it does not run
// into the field before and the line reads back.
TEST_F(Arbeitsdateien, NegativerWertMitBlankDavor) {
  Vorgabewerte();
  AnzahlKanaele = 3;
  r15 = -110.0L;
  std::string seq = SeqInhalt(Dialogprojekt());
  EXPECT_EQ(seq.substr(0, 96),
            "3 -1.10000000000000E+0002 2.40000000000000E+0002 1.20000000000000E+0001"
            " 1.50000000000006E-0003\r\n");
  EXPECT_EQ(seq.size(), 309u);
  ProjektZuruecksetzen();
  ASSERT_EQ(LiesSeqInhalt(seq, Dialogprojekt()), 0);
  EXPECT_EQ(r15.wert(), -110.0L);
  EXPECT_EQ(ws.wert(), 240.0L);
  EXPECT_EQ(AnzahlKanaele, 3);
}

// --- Reading back bit for bit ---------------------------------------------

TEST_F(Arbeitsdateien, SeqRundreiseSchwierigeWerte) {
  const long double werte[] = {
      0.0L,
      Float48::Minimum(),  // 2^-128, the smallest magnitude
      -Float48::Minimum(),
      Float48::Maximum(),  // just under 2^127
      -Float48::Maximum(),
      0x1p-22L,          // 2.384185791015625E-7: a tie at the 15th digit, written ...563
      1099511627775.0L,  // 2^40 - 1: every mantissa bit set
      9.99999999999999e37L,
      0.1L,
      1.0L / 3.0L,
      -2.5L,
      1e-30L,
      0.6L,
  };
  for (long double w : werte) {
    for (Float48* ziel : AlleWerte()) *ziel = w;
    AnzahlKanaele = 200;
    std::string vorher = WerteBytes();
    std::string seq = SeqInhalt(Dialogprojekt());
    ProjektZuruecksetzen();
    ASSERT_EQ(LiesSeqInhalt(seq, Dialogprojekt()), 0) << seq;
    EXPECT_EQ(WerteBytes(), vorher) << seq;
    EXPECT_EQ(AnzahlKanaele, 200);
  }
}

TEST_F(Arbeitsdateien, SeqRundreiseZufaellig) {
  std::mt19937_64 zufall(20000);
  for (int runde = 0; runde < 2000; ++runde) {
    for (Float48* ziel : AlleWerte()) {
      std::uint8_t b[6];
      for (auto& x : b) x = static_cast<std::uint8_t>(zufall() & 0xFFu);
      *ziel = Float48::ausBytes(b);
    }
    AnzahlKanaele = static_cast<std::int16_t>(zufall() % 201);
    std::int16_t anzahl = AnzahlKanaele;
    std::string vorher = WerteBytes();
    std::string seq = SeqInhalt(Dialogprojekt());
    ASSERT_EQ(LiesSeqInhalt(seq, Dialogprojekt()), 0) << seq;
    ASSERT_EQ(WerteBytes(), vorher) << seq;
    ASSERT_EQ(AnzahlKanaele, anzahl);
  }
}

TEST_F(Arbeitsdateien, DatRundreiseBitFuerBit) {
  std::string dat = ZufallsProjekt(200, 182);
  EXPECT_EQ(DatInhalt(Dialogprojekt()), dat);
  ProjektZuruecksetzen();
  AnzahlKanaele = 200;
  ASSERT_EQ(LiesDatInhalt(dat, Dialogprojekt()), 0);
  EXPECT_EQ(DatInhalt(Dialogprojekt()), dat);
}

TEST_F(Arbeitsdateien, SpeichernUndLadenBitFuerBit) {
  std::string dat = ZufallsProjekt(17, 5);
  std::mt19937_64 zufall(6);
  for (Float48* ziel : AlleWerte()) {
    std::uint8_t b[6];
    for (auto& x : b) x = static_cast<std::uint8_t>(zufall() & 0xFFu);
    *ziel = Float48::ausBytes(b);
  }
  std::string werte = WerteBytes();
  Arbeitsdatei = "netz";
  ASSERT_EQ(Speichern("\n"), 0);
  EXPECT_EQ(LiesDatei("netz.DAT"), dat);

  ProjektZuruecksetzen();
  Arbeitsdatei = "netz";
  DatenLaden();
  ASSERT_EQ(AusstehenderFehler(), 0);
  EXPECT_EQ(AnzahlKanaele, 17);
  EXPECT_EQ(WerteBytes(), werte);
  EXPECT_EQ(DatInhalt(Dialogprojekt()), dat);
}

// --- Reading .SEQ files written by hand ----------------------------------

// Each reads into exactly the default project of three reaches.
TEST_F(Arbeitsdateien, LoseSeqDateien) {
  struct Fall {
    const char* was;
    std::string inhalt;
  };
  const Fall faelle[] = {
      {"single blanks, fewer digits",
       "3 110 240 12 0.0015\r\n0.6 300 0.5\r\n0.4 150 1\r\n0.35 100 1\r\n"},
      {"line feeds only", "3 110 240 12 0.0015\n0.6 300 0.5\n0.4 150 1\n0.35 100 1\n"},
      {"carriage returns only", "3 110 240 12 0.0015\r0.6 300 0.5\r0.4 150 1\r0.35 100 1"},
      {"tabs, other columns",
       "  3\t110   240 12  0.0015  \r\n\t.6 3E2 5E-1\r\n 0.40 150. 1\r\n"
       "+0.35 1e2 +1.000\r\n"},
      {"first group across lines",
       "3\r\n110\r\n240\r\n12\r\n1.5E-3\r\n0.6 300 0.5\r\n"
       "0.4 150 1\r\n0.35 100 1\r\n"},
      {"rest of the line skipped",
       "3 110 240 12 0.0015 Zusatz 1,5\r\n0.6 300 0.5 Klasse II\r\n"
       "0.4 150 1\r\n0.35 100 1 ??\r\n"},
      {"hexadecimal count", "$3 110 240 12 0.0015\r\n0.6 300 0.5\r\n0.4 150 1\r\n0.35 100 1\r\n"},
      {"end-of-file mark", VorgabeSeq("3") + "\x1a" + "Unsinn"},
  };
  for (const auto& f : faelle) {
    ProjektZuruecksetzen();
    EXPECT_EQ(LiesSeqInhalt(f.inhalt, Dialogprojekt()), 0) << f.was;
    EXPECT_EQ(SeqInhalt(Dialogprojekt()), VorgabeSeq("3")) << f.was;
  }
}

TEST_F(Arbeitsdateien, SeqEndeLiestNull) {
  // A number sought at the end of the file, or after the end-of-file mark,
  // reads as 0 without an error.
  Vorgabewerte();
  ASSERT_EQ(LiesSeqInhalt("", Dialogprojekt()), 0);
  EXPECT_EQ(AnzahlKanaele, 0);
  for (Float48* w : AlleWerte()) EXPECT_EQ(w->wert(), 0.0L);

  Vorgabewerte();
  ASSERT_EQ(LiesSeqInhalt("5 110", Dialogprojekt()), 0);
  EXPECT_EQ(AnzahlKanaele, 5);
  EXPECT_EQ(r15.wert(), 110.0L);
  EXPECT_EQ(ws.wert(), 0.0L);
  EXPECT_EQ(n[4].wert(), 0.0L);

  Vorgabewerte();
  ASSERT_EQ(LiesSeqInhalt("3 110 240 12 0.0015\r\n0.6 300 0.5\r\n\x1a"
                          "0.4 150 1\r\n0.35 100 1\r\n",
                          Dialogprojekt()),
            0);
  EXPECT_EQ(Psi[2].wert(), Float48(0.6L).wert());
  EXPECT_EQ(Psi[3].wert(), 0.0L);
  EXPECT_EQ(n[4].wert(), 0.0L);
}

TEST_F(Arbeitsdateien, SeqAnzahlGrenzen) {
  struct Fall {
    const char* anzahl;
    int fehler;
    std::int16_t wert;
  };
  const Fall faelle[] = {
      {"200", 0, 200},   {"$C8", 0, 200},       {"0", 0, 0},
      {"-1", 0, -1},     {"-32768", 0, -32768}, {"201", 106, 0},  // the table holds 200
      {"32767", 106, 0}, {"70000", 106, 0},     {"-32769", 106, 0},
      {"3.0", 106, 0},   {"3x", 106, 0},
  };
  for (const auto& f : faelle) {
    ProjektZuruecksetzen();
    std::string seq = VorgabeSeq(f.anzahl);
    EXPECT_EQ(LiesSeqInhalt(seq, Dialogprojekt()), f.fehler) << f.anzahl;
    if (f.fehler == 0) {
      EXPECT_EQ(AnzahlKanaele, f.wert) << f.anzahl;
    }
  }
}

TEST_F(Arbeitsdateien, SeqUngueltigeZahlen) {
  for (const char* zeile1 : {
           "3 11O 240 12 0.0015",    // a letter O for a zero
           "3 110 240 12 0,0015",    // a comma for the point
           "3 110 240 12 1.5E-3x",   // the whole token must be used
           "3 110 240 1E39 0.0015",  // beyond the Float48 range
           "3 110 240 12 E3",
       }) {
    ProjektZuruecksetzen();
    std::string seq = std::string(zeile1) + "\r\n0.6 300 0.5\r\n0.4 150 1\r\n0.35 100 1\r\n";
    EXPECT_EQ(LiesSeqInhalt(seq, Dialogprojekt()), 106) << zeile1;
  }
  ProjektZuruecksetzen();
  EXPECT_EQ(LiesSeqInhalt("3 110 240 12 0.0015\r\n0.6 300 0.5\r\n0.4 150 1\r\n0.35 - 1\r\n",
                          Dialogprojekt()),
            106);
}

TEST_F(Arbeitsdateien, DatKuerzerAlsAnzahl) {
  std::string dat = ZufallsProjekt(3);
  ProjektZuruecksetzen();
  AnzahlKanaele = 3;
  EXPECT_EQ(LiesDatInhalt(dat.substr(0, 2 * 182 + 181), Dialogprojekt()), 100);
  EXPECT_EQ(LiesDatInhalt("", Dialogprojekt()), 100);
  AnzahlKanaele = 201;  // never read past the table
  EXPECT_EQ(LiesDatInhalt(dat, Dialogprojekt()), 106);
  AnzahlKanaele = -4;  // no record
  EXPECT_EQ(LiesDatInhalt("", Dialogprojekt()), 0);
  EXPECT_EQ(DatInhalt(Dialogprojekt()), "");
}

TEST_F(Arbeitsdateien, DatMitMehrSaetzenAlsAnzahl) {
  std::string dat = ZufallsProjekt(3);
  Vorgabewerte();
  AnzahlKanaele = 2;
  SchreibeDatei("netz.SEQ", SeqInhalt(Dialogprojekt()));
  SchreibeDatei("netz.DAT", dat);

  ProjektZuruecksetzen();
  Kanaele(3).Laenge = 77.0L;  // above the count: left alone
  Arbeitsdatei = "netz";
  DatenLaden();
  ASSERT_EQ(AusstehenderFehler(), 0);
  EXPECT_EQ(AnzahlKanaele, 2);
  EXPECT_EQ(DatInhalt(Dialogprojekt()), dat.substr(0, 2 * 182));
  EXPECT_EQ(Kanaele(3).Laenge.wert(), 77.0L);

  ASSERT_EQ(Speichern("\n"), 0);
  EXPECT_EQ(LiesDatei("netz.DAT"), dat.substr(0, 2 * 182));
}

// --- Names --------------------------------------------------------------

TEST_F(Arbeitsdateien, NameMitExtension) {
  Vorgabewerte();
  Arbeitsdatei = "Nelrop";
  ASSERT_EQ(Speichern("netz.seq\n"), 0);
  EXPECT_EQ(Bild(),
            Prompt("Nelrop", "netz.seq") + "\aExtension wurde entfernt. Dateiname ist netz\r\n");
  EXPECT_EQ(Arbeitsdatei, "netz");
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));
}

TEST_F(Arbeitsdateien, NeuerNameLaesstAlteDateienUnberuehrt) {
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  Vorgabewerte();
  ZufallsProjekt(2);
  Arbeitsdatei = "alt";
  ASSERT_EQ(Speichern("neu\n"), 0);
  EXPECT_EQ(Bild(), Prompt("alt", "neu"));  // nothing after the name prompt
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_EQ(LiesDatei("neu.SEQ"), VorgabeSeq("2"));
  EXPECT_EQ(LiesDatei("neu.DAT"), DatInhalt(Dialogprojekt()));
}

TEST_F(Arbeitsdateien, NameMitVerzeichnis) {
  std::filesystem::create_directory("projekte");
  Vorgabewerte();
  Arbeitsdatei = "projekte/netz";
  ASSERT_EQ(Speichern("\n"), 0);
  EXPECT_EQ(LiesDatei("projekte/netz.SEQ"), VorgabeSeq("0"));
  EXPECT_EQ(Verzeichnisinhalt("projekte"), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));
}

// A point in a directory part is no extension: the name is kept as typed,
// and the project v1 beside the directory v1.2 stays untouched.
TEST_F(Arbeitsdateien, PunktImVerzeichnis) {
  SchreibeDatei("v1.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("v1.DAT", "alte Saetze");
  std::filesystem::create_directory("v1.2");
  Vorgabewerte();
  Arbeitsdatei = "Nelrop";
  ASSERT_EQ(Speichern("v1.2/netz\n"), 0);
  EXPECT_EQ(Bild(), Prompt("Nelrop", "v1.2/netz"));
  EXPECT_EQ(Arbeitsdatei, "v1.2/netz");
  EXPECT_EQ(LiesDatei("v1.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("v1.DAT"), "alte Saetze");
  EXPECT_EQ(LiesDatei("v1.2/netz.SEQ"), VorgabeSeq("0"));
  EXPECT_EQ(Verzeichnisinhalt("v1.2"), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));

  // "../oben" from a directory below: oben.SEQ above, no hidden .SEQ here.
  std::filesystem::create_directory("unten");
  std::filesystem::current_path("unten");
  ASSERT_EQ(Speichern("../oben\n"), 0);
  EXPECT_TRUE(Verzeichnisinhalt().empty());
  std::filesystem::current_path(dir_.pfad());
  EXPECT_EQ(LiesDatei("oben.SEQ"), VorgabeSeq("0"));
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"v1.SEQ", "v1.DAT", "v1.2", "unten", "oben.SEQ", "oben.DAT"}));
}

// Work files that are symbolic links are saved through them: the files
// they name get the new content, the links stay, and the next load reads
// through them.
TEST_F(Arbeitsdateien, SymbolischeLinksAlsArbeitsdateien) {
  std::filesystem::create_directory("echt");
  SchreibeDatei("echt/netz.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("echt/netz.DAT", "alte Saetze");
  ASSERT_EQ(symlink("echt/netz.SEQ", "netz.SEQ"), 0);
  ASSERT_EQ(symlink("echt/netz.DAT", "netz.DAT"), 0);
  Vorgabewerte();
  const std::string dat = ZufallsProjekt(2);
  Arbeitsdatei = "netz";
  ASSERT_EQ(Speichern("\n"), 0);
  for (const char* name : {"netz.SEQ", "netz.DAT"}) {
    struct stat st {};
    ASSERT_EQ(lstat(name, &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
  }
  EXPECT_EQ(LiesDatei("echt/netz.SEQ"), VorgabeSeq("2"));
  EXPECT_EQ(LiesDatei("echt/netz.DAT"), dat);
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"echt", "netz.SEQ", "netz.DAT"}));
  EXPECT_EQ(Verzeichnisinhalt("echt"), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));

  ProjektZuruecksetzen();
  Arbeitsdatei = "netz";
  EXPECT_TRUE(ProjektVorhanden());
  DatenLaden();
  EXPECT_EQ(AusstehenderFehler(), 0);
  EXPECT_EQ(DatInhalt(Dialogprojekt()), dat);
}

// Replacing a file keeps its permission bits, as writing it in place would.
TEST_F(Arbeitsdateien, ErsetztVorhandeneDateien) {
  SchreibeDatei("netz.SEQ", "alt");
  SchreibeDatei("netz.DAT", std::string(5000, 'x'));
  chmod("netz.SEQ", 0640);
  Vorgabewerte();
  Arbeitsdatei = "netz";
  ASSERT_EQ(Speichern("\n"), 0);
  EXPECT_EQ(LiesDatei("netz.SEQ"), VorgabeSeq("0"));
  EXPECT_EQ(LiesDatei("netz.DAT"), "");
  struct stat st {};
  ASSERT_EQ(stat("netz.SEQ", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));
}

// --- Presence -----------------------------------------------------------

TEST_F(Arbeitsdateien, ProjektVorhanden) {
  SchreibeDatei("da.DAT", "");
  SchreibeDatei("nurseq.SEQ", VorgabeSeq("0"));
  std::filesystem::create_directory("ordner.DAT");
  struct Fall {
    const char* name;
    bool vorhanden;
  };
  for (const Fall& f : {Fall{"da", true}, Fall{"fehlt", false}, Fall{"nurseq", false},
                        Fall{"ordner", false}, Fall{"fehlt/da", false}}) {
    Arbeitsdatei = f.name;
    EXPECT_EQ(ProjektVorhanden(), f.vorhanden) << f.name;
  }
  EXPECT_EQ(AusstehenderFehler(), 0);  // the test records nothing
}

TEST_F(Arbeitsdateien, SchreibgeschuetzteDatGiltAlsNichtVorhanden) {
  SchreibeDatei("netz.DAT", "");
  chmod("netz.DAT", 0444);
  Arbeitsdatei = "netz";
  KindOptionen opt;
  opt.unprivilegiert = true;
  KindErgebnis e = ImKind(opt, "", [] { return ProjektVorhanden() ? 1 : 0; });
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(ProjektVorhanden());  // root may write it: present
}

// A .DAT that is not a regular file counts as absent, as one that does not
// open; nothing waits for a FIFO.
TEST_F(Arbeitsdateien, NurRegulaereDatGiltAlsVorhanden) {
  ASSERT_EQ(mkfifo("rohr.DAT", 0644), 0);
  ASSERT_EQ(symlink("/dev/null", "geraet.DAT"), 0);
  SchreibeDatei("echt.DAT", "");
  ASSERT_EQ(symlink("echt.DAT", "link.DAT"), 0);
  for (const auto& [name, vorhanden] : {std::pair{"rohr", false}, std::pair{"geraet", false},
                                        std::pair{"echt", true}, std::pair{"link", true}}) {
    Arbeitsdatei = name;
    EXPECT_EQ(ProjektVorhanden(), vorhanden) << name;
  }
}

// --- Failed loads ---------------------------------------------------------

TEST_F(Arbeitsdateien, LadefehlerMitNummer) {
  Vorgabewerte();
  AnzahlKanaele = 2;
  const std::string seq2 = SeqInhalt(Dialogprojekt());
  struct Fall {
    const char* was;
    const char* name;
    const char* seq;  // nullptr: no file
    std::string dat;
    bool datFehlt;
    int nummer;
  };
  const Fall faelle[] = {
      {"missing .SEQ", "netz", nullptr, std::string(364, '\0'), false, 2},
      {"missing directory", "fehlt/netz", nullptr, "", true, 3},
      {"token that does not convert", "netz", "2 110 24O 12 0.0015\r\n", "", false, 106},
      {"count above 200", "netz", "201 110 240 12 0.0015\r\n", "", false, 106},
      {".DAT shorter than the count needs", "netz", seq2.c_str(), std::string(363, '\0'), false,
       100},
      {"missing .DAT", "netz", seq2.c_str(), "", true, 2},
  };
  for (const auto& f : faelle) {
    std::filesystem::remove("netz.SEQ");
    std::filesystem::remove("netz.DAT");
    if (f.seq) SchreibeDatei("netz.SEQ", f.seq);
    if (!f.datFehlt) SchreibeDatei("netz.DAT", f.dat);
    FehlerLoeschen();
    Arbeitsdatei = f.name;
    DatenLaden();
    EXPECT_EQ(AusstehenderFehler(), f.nummer) << f.was;
  }
  // The loader only records; the dialogue shows nothing of its own.
  EXPECT_EQ(Bild(), "");
}

// A .SEQ or .DAT that is not a regular file fails the load (5) at once; a
// .SEQ longer than any real one fails as damaged (106), never read to its
// end. A file of zero bytes would otherwise read as an empty project.
TEST_F(Arbeitsdateien, UnregelmaessigeArbeitsdateien) {
  Vorgabewerte();
  AnzahlKanaele = 1;
  const std::string seq1 = SeqInhalt(Dialogprojekt());
  std::string gepolstert = VorgabeSeq("0");
  gepolstert.append(65536 - gepolstert.size(), ' ');  // as long as a .SEQ may be
  struct Fall {
    const char* was;
    std::function<void()> anlegen;
    int nummer;
  };
  const Fall faelle[] = {
      {"FIFO .SEQ", [] { mkfifo("netz.SEQ", 0644); }, 5},
      {".SEQ a link to /dev/zero", [] { symlink("/dev/zero", "netz.SEQ"); }, 5},
      {"FIFO .DAT",
       [&] {
         SchreibeDatei("netz.SEQ", seq1);
         std::filesystem::remove("netz.DAT");
         mkfifo("netz.DAT", 0644);
       },
       5},
      {".SEQ of 64 KiB", [&] { SchreibeDatei("netz.SEQ", gepolstert); }, 0},
      {".SEQ one byte longer", [&] { SchreibeDatei("netz.SEQ", gepolstert + " "); }, 106},
      {".SEQ of a gigabyte of zero bytes",
       [] {
         SchreibeDatei("netz.SEQ", "");
         std::filesystem::resize_file("netz.SEQ", 1u << 30);  // sparse: no disk used
       },
       106},
  };
  for (const auto& f : faelle) {
    std::filesystem::remove("netz.SEQ");
    std::filesystem::remove("netz.DAT");
    SchreibeDatei("netz.DAT", "");
    f.anlegen();
    FehlerLoeschen();
    Arbeitsdatei = "netz";
    DatenLaden();
    EXPECT_EQ(AusstehenderFehler(), f.nummer) << f.was;
  }
}

TEST_F(Arbeitsdateien, LesefehlerBeimLaden) {
  std::filesystem::create_directory("netz.SEQ");  // opens, but does not read
  SchreibeDatei("netz.DAT", "");
  Arbeitsdatei = "netz";
  DatenLaden();
  EXPECT_EQ(AusstehenderFehler(), 5);

  std::filesystem::remove("netz.SEQ");
  SchreibeDatei("netz.SEQ", "0 110 240 12 0.0015\r\n");
  FehlerLoeschen();
  DateiStoerungNach(2, EIO);  // the first read of the .SEQ
  DatenLaden();
  EXPECT_EQ(AusstehenderFehler(), 100);
}

// --- Failed saves (the mended fault: the project is not lost) ------------

TEST_F(Arbeitsdateien, FehlendesVerzeichnisFragtErneut) {
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  Vorgabewerte();
  Arbeitsdatei = "alt";
  ASSERT_EQ(Speichern("fehlt/alt\nneu\n"), 0);
  EXPECT_EQ(Bild(), Prompt("alt", "fehlt/alt") +
                        "\aFehler 003 beim Speichern: Pfad nicht gefunden. Bitte anderen Namen "
                        "angeben.\r\n" +
                        Prompt("fehlt/alt", "neu"));
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_EQ(LiesDatei("neu.SEQ"), VorgabeSeq("0"));
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"alt.SEQ", "alt.DAT", "neu.SEQ", "neu.DAT"}));
}

TEST_F(Arbeitsdateien, VerzeichnisImWegSchreibtNichts) {
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  std::filesystem::create_directory("alt.DAT");
  Vorgabewerte();
  Arbeitsdatei = "alt";
  ASSERT_EQ(Speichern("\nneu\n"), 0);
  EXPECT_EQ(Bild(), Prompt("alt", "") +
                        "\aFehler 005 beim Speichern: Zugriff verweigert. Bitte anderen Namen "
                        "angeben.\r\n" +
                        Prompt("alt", "neu"));
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"alt.SEQ", "alt.DAT", "neu.SEQ", "neu.DAT"}));
}

TEST_F(Arbeitsdateien, SchreibgeschuetzteDateiFragtErneut) {
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  chmod("alt.SEQ", 0444);
  Vorgabewerte();
  Arbeitsdatei = "alt";
  KindOptionen opt;
  opt.unprivilegiert = true;
  KindErgebnis e = ImKind(opt, "\nneu\n", [] { DatenSpeichern(); });
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.bild, Prompt("alt", "") +
                        "\aFehler 005 beim Speichern: Zugriff verweigert. Bitte anderen Namen "
                        "angeben.\r\n" +
                        Prompt("alt", "neu"));
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_EQ(LiesDatei("neu.SEQ"), VorgabeSeq("0"));
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"alt.SEQ", "alt.DAT", "neu.SEQ", "neu.DAT"}));
}

// The .SEQ fits under the limit, the .DAT does not: neither old file changes.
TEST_F(Arbeitsdateien, VollePlatteBehaeltAlteDateien) {
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  Vorgabewerte();
  ZufallsProjekt(10);  // 1820 bytes
  Arbeitsdatei = "alt";
  KindOptionen opt;
  opt.dateigroesse = 1000;
  KindErgebnis e = ImKind(opt, "\n", [] { DatenSpeichern(); });
  EXPECT_EQ(e.code, 100);  // the script ends at the repeated prompt
  EXPECT_EQ(e.bild, Prompt("alt", "") +
                        "\aFehler 101 beim Speichern: Schreibfehler. Bitte anderen Namen "
                        "angeben.\r\n" +
                        Label40("Dateiname zur Speicherung ") +
                        " [alt] :Runtime error 100 at DatenSpeichern.\r\n");
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"alt.SEQ", "alt.DAT"}));
}

// In memory the save hands its contents over to the file system. A name
// that fails, for any reason and at any step of the replacement, must leave
// them whole for the next name: the pair then written is the project's, to
// the byte, and the target that failed holds what it held.
TEST_F(Arbeitsdateien, ErneuterNameImSpeicherSchreibtDasGanzeProjekt) {
  struct Fall {
    const char* was;
    const char* name;
    int stoerung;  // the operation of the memory that fails with 101, or 0
    const char* fehler;
  };
  const Fall faelle[] = {
      {"fehlender Ordner", "fehlt/alt", 0, "003 beim Speichern: Pfad nicht gefunden"},
      {"schreibgeschuetzt", "fest", 0, "005 beim Speichern: Zugriff verweigert"},
      {"erste Datei geschrieben", "alt", 1, "101 beim Speichern: Schreibfehler"},
      {"zweite Datei geschrieben", "alt", 2, "101 beim Speichern: Schreibfehler"},
      {"erste Umbenennung", "alt", 3, "101 beim Speichern: Schreibfehler"},
      {"zweite Umbenennung", "alt", 4, "101 beim Speichern: Schreibfehler"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Vorgabewerte();
    const std::string neuDat = ZufallsProjekt(3);
    SpeicherDateisystem speicher;
    speicher.Datei("alt.SEQ", "alter Inhalt\r\n");
    speicher.Datei("alt.DAT", "alte Saetze");
    speicher.Datei("fest.SEQ", "fest s", false);
    speicher.Datei("fest.DAT", "fest d", false);
    DateisystemImEinsatz einsatz(speicher);
    speicher.StoerungNach(f.stoerung, 101);
    Arbeitsdatei = "alt";
    ASSERT_EQ(Speichern(std::string(f.name) + "\nneu\n"), 0);
    EXPECT_EQ(Bild(), Prompt("alt", f.name) + "\aFehler " + f.fehler +
                          ". Bitte anderen Namen angeben.\r\n" + Prompt(f.name, "neu"));
    ASSERT_NE(speicher.Inhalt("neu.SEQ"), nullptr);
    ASSERT_NE(speicher.Inhalt("neu.DAT"), nullptr);
    EXPECT_EQ(*speicher.Inhalt("neu.SEQ"), VorgabeSeq("3"));
    EXPECT_EQ(*speicher.Inhalt("neu.DAT"), neuDat);
    EXPECT_EQ(*speicher.Inhalt("alt.SEQ"), "alter Inhalt\r\n");
    EXPECT_EQ(*speicher.Inhalt("alt.DAT"), "alte Saetze");
    EXPECT_EQ(*speicher.Inhalt("fest.SEQ"), "fest s");
    EXPECT_EQ(*speicher.Inhalt("fest.DAT"), "fest d");
    EXPECT_EQ(speicher.Dateien().size(), 6u);
  }
}

// Every file operation of the save in turn fails once (the second link to
// the old .SEQ and the rename of the .DAT after the .SEQ's among them).
// A failure reported means the old pair is whole: the rename of the .SEQ
// is taken back. No temporary file stays behind.
TEST_F(Arbeitsdateien, JedeDateioperationGestoert) {
  Vorgabewerte();
  const std::string neuDat = ZufallsProjekt(3);
  const std::string neuSeq = SeqInhalt(Dialogprojekt());
  const std::string altSeq = "alter Inhalt\r\n", altDat = "alte Saetze";
  bool gelungen = false;
  for (int nummer = 1; nummer < 100 && !gelungen; ++nummer) {
    SchreibeDatei("alt.SEQ", altSeq);
    SchreibeDatei("alt.DAT", altDat);
    Arbeitsdatei = "alt";
    DateiStoerungNach(nummer, EIO);
    int code = Speichern("\n");
    DateiStoerungNach(0, 0);
    std::string seq = LiesDatei("alt.SEQ"), dat = LiesDatei("alt.DAT");
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"alt.SEQ", "alt.DAT"})) << nummer;
    if (code == 0) {
      gelungen = true;  // the fault lay beyond the last operation
      EXPECT_EQ(seq, neuSeq);
      EXPECT_EQ(dat, neuDat);
      continue;
    }
    EXPECT_EQ(code, 100) << nummer;  // the script ends at the repeated prompt
    EXPECT_NE(Bild().find(" beim Speichern: "), std::string::npos) << nummer;
    EXPECT_EQ(dat, altDat) << nummer;
    EXPECT_EQ(seq, altSeq) << nummer;
  }
  EXPECT_TRUE(gelungen);
}

// A signal that ends the run, arriving at each file operation of the save
// in turn: the run ends by that signal, no temporary file is left, and the
// pair is the old one or (a signal held off until the renames were done)
// the new one, never mixed.
TEST_F(Arbeitsdateien, SignalWaehrendDesSpeicherns) {
  Vorgabewerte();
  const std::string neuDat = ZufallsProjekt(3);
  const std::string neuSeq = SeqInhalt(Dialogprojekt());
  const std::string altSeq = "alter Inhalt\r\n", altDat = "alte Saetze";
  struct Fall {
    int signal_nr;
    int erste, letzte;  // the operations it arrives at
  };
  bool gelungen = false;
  for (const Fall& f : {Fall{SIGTERM, 1, 99}, Fall{SIGINT, 3, 3}, Fall{SIGHUP, 3, 3}}) {
    for (int nummer = f.erste; nummer <= f.letzte && !gelungen; ++nummer) {
      SCOPED_TRACE(::testing::Message() << "signal " << f.signal_nr << " at " << nummer);
      SchreibeDatei("alt.SEQ", altSeq);
      SchreibeDatei("alt.DAT", altDat);
      Arbeitsdatei = "alt";
      KindErgebnis e = ImKind({}, "\n", [&] {
        SignaleEinrichten();
        DateiSignalNach(nummer, f.signal_nr);
        DatenSpeichern();
      });
      EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"alt.SEQ", "alt.DAT"}));
      std::string seq = LiesDatei("alt.SEQ"), dat = LiesDatei("alt.DAT");
      if (e.code == 0) {
        gelungen = true;  // the signal would have come after the last operation
        EXPECT_EQ(seq, neuSeq);
        EXPECT_EQ(dat, neuDat);
        continue;
      }
      EXPECT_EQ(e.code, 128 + f.signal_nr);
      EXPECT_TRUE((seq == altSeq && dat == altDat) || (seq == neuSeq && dat == neuDat));
    }
    if (f.letzte == 99) {
      EXPECT_TRUE(gelungen);
    }
  }
}

}  // namespace
}  // namespace kanalnetz

namespace kanalnetz {
namespace {

// --- Renames that cannot be taken back, signals among the renames -------

// The kept old content of `ziel`, "ziel.alt~XXXXXXXX", or empty.
std::string AltName(const std::string& ziel) {
  for (const std::string& name : Verzeichnisinhalt())
    if (name.rfind(ziel + ".alt~", 0) == 0 && name.size() == ziel.size() + 13) return name;
  return {};
}

// Two faults in a row at every step of the save: the second one falls into
// what the first makes the save do. Where it is the rename of the .DAT and
// the step back of the .SEQ after it, the pair is mixed: the screen says so
// below the error line, names the file that holds the old .SEQ, and that
// file renamed back gives the old pair. Every other outcome is a whole
// pair, old with the error line alone, or new without a word.
TEST_F(Arbeitsdateien, ZuruecknahmeMisslingtSelbst) {
  Vorgabewerte();
  const std::string neuDat = ZufallsProjekt(3);
  const std::string neuSeq = SeqInhalt(Dialogprojekt());
  const std::string altSeq = "alter Inhalt\r\n", altDat = "alte Saetze";
  const std::string fehlerzeile =
      Prompt("netz", "") + "\aFehler 101 beim Speichern: Schreibfehler. Bitte anderen Namen " +
      "angeben.\r\n";
  const std::string wiederholt =
      Label40("Dateiname zur Speicherung ") + " [netz] :Runtime error 100 at DatenSpeichern.\r\n";
  int gemischt = 0;
  bool gelungen = false;
  for (int nummer = 1; nummer < 100 && !gelungen; ++nummer) {
    SCOPED_TRACE(nummer);
    for (const std::string& name : Verzeichnisinhalt()) std::filesystem::remove(name);
    SchreibeDatei("netz.SEQ", altSeq);
    SchreibeDatei("netz.DAT", altDat);
    Arbeitsdatei = "netz";
    DateiStoerungenNach({nummer, nummer + 1}, EIO);
    int code = Speichern("\n");
    DateiStoerungNach(0, 0);
    const std::string seq = LiesDatei("netz.SEQ"), dat = LiesDatei("netz.DAT");
    if (code == 0) {
      gelungen = true;
      EXPECT_EQ(seq, neuSeq);
      EXPECT_EQ(dat, neuDat);
      EXPECT_EQ(Bild(), Prompt("netz", ""));
      continue;
    }
    ASSERT_EQ(code, 100);  // the script ends at the repeated prompt
    if (seq == altSeq) {
      EXPECT_EQ(dat, altDat);
      // One error line (its number depends on the step) and the prompt again.
      EXPECT_EQ(Bild().find("Achtung"), std::string::npos) << Bild();
      EXPECT_EQ(std::count(Bild().begin(), Bild().end(), '\n'), 3);
      EXPECT_TRUE(Bild().ends_with(". Bitte anderen Namen angeben.\r\n" + wiederholt));
      EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));
      continue;
    }
    ++gemischt;
    EXPECT_EQ(seq, neuSeq);
    EXPECT_EQ(dat, altDat);
    const std::string alt = AltName("netz.SEQ");
    ASSERT_FALSE(alt.empty());
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT", alt}));
    EXPECT_EQ(Bild(), fehlerzeile +
                          "Achtung: netz.SEQ ist schon neu, netz.DAT ist noch alt; sie passen "
                          "nicht zusammen.\r\n"
                          "Das alte netz.SEQ liegt in " +
                          alt + "; umbenannt in netz.SEQ, gibt es den alten Stand zurück.\r\n" +
                          wiederholt);
    // As the screen says: the old pair is whole again.
    std::filesystem::rename(alt, "netz.SEQ");
    EXPECT_EQ(LiesDatei("netz.SEQ"), altSeq);
  }
  EXPECT_TRUE(gelungen);
  EXPECT_EQ(gemischt, 1);
}

// The same in a directory named with the project, and saved again under
// the same name: the project in memory makes the pair whole, new; the old
// .SEQ stays in its kept file until the engineer removes it.
TEST_F(Arbeitsdateien, GemischtesPaarNennenUndNeuSpeichern) {
  std::filesystem::create_directory("ort");
  Vorgabewerte();
  const std::string neuDat = ZufallsProjekt(2);
  const std::string neuSeq = SeqInhalt(Dialogprojekt());
  for (int nummer = 1; nummer < 100; ++nummer) {
    for (const auto& e : std::filesystem::directory_iterator("ort")) std::filesystem::remove(e);
    SchreibeDatei("ort/p.SEQ", "alt s");
    SchreibeDatei("ort/p.DAT", "alt d");
    Arbeitsdatei = "ort/p";
    DateiStoerungenNach({nummer, nummer + 1}, EIO);
    const int code = Speichern("\n\n");
    DateiStoerungNach(0, 0);
    if (Bild().find("Achtung") == std::string::npos) continue;
    const std::string bild = Bild();
    EXPECT_NE(bild.find("\r\nAchtung: ort/p.SEQ ist schon neu, ort/p.DAT ist noch alt; sie "
                        "passen nicht zusammen.\r\nDas alte ort/p.SEQ liegt in ort/p.SEQ.alt~"),
              std::string::npos)
        << bild;
    EXPECT_NE(bild.find("; umbenannt in ort/p.SEQ, gibt es den alten Stand zurück.\r\n"),
              std::string::npos);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LiesDatei("ort/p.SEQ"), neuSeq);
    EXPECT_EQ(LiesDatei("ort/p.DAT"), neuDat);
    std::set<std::string> inhalt;
    for (const auto& e : std::filesystem::directory_iterator("ort"))
      if (!test::IstSperrdatei(e.path().filename().string()))
        inhalt.insert(e.path().filename().string().substr(0, 10));
    EXPECT_EQ(inhalt, (std::set<std::string>{"p.SEQ", "p.DAT", "p.SEQ.alt~"}));
    return;
  }
  FAIL() << "kein gemischtes Paar";
}

// The run's screen, taken when a signal ends it: the console in memory
// writes its transcript into a pipe from the signal's clean-up.
SpeicherKonsole* signalkonsole = nullptr;
int signalrohr = -1;
void TranskriptSchicken() {
  const std::string& bild = signalkonsole->protokoll();
  std::size_t pos = 0;
  while (pos < bild.size()) {
    ssize_t n = ::write(signalrohr, bild.data() + pos, bild.size() - pos);
    if (n <= 0) break;
    pos += static_cast<std::size_t>(n);
  }
}

// The save with a signal at the n-th file operation, in a child.
KindErgebnis SpeichernMitSignal(int nummer, int signal_nr) {
  int rohr[2];
  if (::pipe(rohr) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(rohr[0]);
    signalrohr = rohr[1];
    SpeicherKonsole konsole("\n");
    signalkonsole = &konsole;
    KonsoleSetzen(&konsole);
    FehlerLoeschen();
    SignaleEinrichten();
    BeimSignalAufraeumen(TranskriptSchicken);
    DateiSignalNach(nummer, signal_nr);
    int code = 0;
    try {
      DatenSpeichern();
    } catch (const Programmende& ende) {
      code = ende.code;
    }
    TranskriptSchicken();
    ::_exit(code);
  }
  ::close(rohr[1]);
  KindErgebnis e;
  char puffer[4096];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    e.bild.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  e.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return e;
}

// A signal at each step of the save: before the renames the run ends by
// it with the old pair and nothing said; at any of the three steps of the
// rename phase (the old .SEQ linked aside, the .SEQ renamed, the .DAT
// renamed) the save is done, the screen says so, and then the run ends by
// the signal.
TEST_F(Arbeitsdateien, SignalImUmbenennenMeldetDieSicherung) {
  Vorgabewerte();
  const std::string neuDat = ZufallsProjekt(3);
  const std::string neuSeq = SeqInhalt(Dialogprojekt());
  const std::string altSeq = "alter Inhalt\r\n", altDat = "alte Saetze";
  for (int signal_nr : {SIGINT, SIGTERM, SIGHUP}) {
    int gespeichert = 0;
    bool gelungen = false;
    for (int nummer = 1; nummer < 100 && !gelungen; ++nummer) {
      SCOPED_TRACE(::testing::Message() << "signal " << signal_nr << " at " << nummer);
      SchreibeDatei("netz.SEQ", altSeq);
      SchreibeDatei("netz.DAT", altDat);
      Arbeitsdatei = "netz";
      KindErgebnis e = SpeichernMitSignal(nummer, signal_nr);
      EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.SEQ", "netz.DAT"}));
      const std::string seq = LiesDatei("netz.SEQ"), dat = LiesDatei("netz.DAT");
      if (e.code == 0) {
        gelungen = true;  // the signal would have come after the last operation
        EXPECT_EQ(e.bild, Prompt("netz", ""));
        continue;
      }
      EXPECT_EQ(e.code, 128 + signal_nr);
      if (seq == altSeq) {
        EXPECT_EQ(dat, altDat);
        EXPECT_EQ(e.bild, Prompt("netz", ""));
        EXPECT_EQ(gespeichert, 0);  // never old again once the renames began
      } else {
        ++gespeichert;
        EXPECT_EQ(seq, neuSeq);
        EXPECT_EQ(dat, neuDat);
        EXPECT_EQ(e.bild, Prompt("netz", "") + "Gespeichert: netz.SEQ und netz.DAT.\r\n");
      }
    }
    EXPECT_TRUE(gelungen);
    EXPECT_EQ(gespeichert, 3);
  }
}

}  // namespace
}  // namespace kanalnetz
