// The print report: the four tables to the byte, the blocks of reaches, the
// fields that widen, the quotients without a value, and the report file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "console/fehler.h"
#include "doubles/speicherkonsole.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

using test::LiesDatei;
using test::Zeilen;

const char* const Kopf1 = "Kan. Laenge  l_ges.  Fl.2  Fl.3  Fl.4  Psi    EW   EWges  Zufluesse";
const char* const Kopf2 =
    "  Qsh   Qsh.ges   Qsg   Qsg.ges   Qtr    Phi     Qr     Qr.ges   maxQr  Kan.";
const char* const Kopf3 = "Qgesamt  kb     Js    DN   Qvoll  vvoll  Qtr/Qv  htr  vtr  Kan.";
const char* const Kopf4 = "Qg/Qv  hges  vges   Gel_o  Gel_u Grbt_o Grbt_u Sohl_o Sohl_u Kan.";

class Bericht : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjektZuruecksetzen();
    FehlerLoeschen();
    konsole_ = std::make_unique<SpeicherKonsole>("");
    KonsoleSetzen(konsole_.get());
    Psi[2] = 0.6L;
    Psi[3] = 0.4L;
    Psi[4] = 0.35L;
    Phi[2] = 1.2987L;
    Phi[3] = 0.999L;
    Phi[4] = 0.999L;
  }

  // Reach 1 heads the network; reach 2 is the worked example and follows
  // reach 1; reach 3 takes two inflows; reach 4 was skipped and is all zeros.
  void BeispielNetz() {
    AnzahlKanaele = 4;
    Kanal& k1 = Kanaele(1);
    k1.AnzZufluesse = 0;
    k1.Laenge = 150.0L;
    k1.l_ges = 150.0L;
    k1.Fl2 = 1.5L;
    k1.EW = 450.0L;
    k1.EWges = 450.0L;
    k1.Qsh = 0.0025L;
    k1.Qsh_ges = 0.0025L;
    k1.Qtr = 0.0025L;
    k1.Qr = 0.099L;
    k1.Qr_ges = 0.099L;
    k1.maxQr = 0.12857L;
    k1.Qgesamt = 0.13107L;
    k1.kb = 0.0015L;
    k1.Js = 0.01L;
    k1.DN = 0.3L;
    k1.Qvoll = 0.3318L;
    k1.vvoll = 4.6875L;
    k1.htr = 0.015L;
    k1.vtr = 0.5L;
    k1.hges = 0.12L;
    k1.vges = 3.5L;
    k1.Gel_o = 103.2L;
    k1.Gel_u = 101.0L;
    k1.Rohr_o = 101.0L;
    k1.Rohr_u = 99.5L;

    Kanal& k2 = Kanaele(2);
    k2.AnzZufluesse = 1;
    k2.Zufluss[1] = 1;
    k2.Laenge = 100.0L;
    k2.l_ges = 250.0L;
    k2.Fl2 = 1.5L;
    k2.EW = 450.0L;
    k2.EWges = 900.0L;
    k2.Qsh = 0.0025L;
    k2.Qsh_ges = 0.005L;
    k2.Qsg = 0.001L;
    k2.Qsg_ges = 0.001L;
    k2.Qtr = 0.006L;
    k2.Qr = 0.099L;
    k2.Qr_ges = 0.198L;
    k2.maxQr = 0.24L;
    k2.Qgesamt = 0.246L;
    k2.kb = 0.0015L;
    k2.Js = 0.005L;
    k2.DN = 0.3L;
    k2.Qvoll = 0.2346L;
    k2.vvoll = 1.125L;  // a tie: 1.13, away from zero
    k2.htr = 0.02L;
    k2.vtr = 0.625L;  // a tie: 0.63
    k2.hges = 0.25L;
    k2.vges = 1.5L;
    k2.Gel_o = 101.0L;
    k2.Gel_u = 100.5L;
    k2.Rohr_o = 99.0L;
    k2.Rohr_u = 98.5L;

    Kanal& k3 = Kanaele(3);
    k3.AnzZufluesse = 2;
    k3.Zufluss[1] = 1;
    k3.Zufluss[2] = 2;
    k3.Fl3 = 2.0L;
    k3.Fl4 = 1.0L;
  }

  std::unique_ptr<SpeicherKonsole> konsole_;
};

// The report of BeispielNetz, written from the column table.
std::string BeispielBericht() {
  return Zeilen({
      Kopf1,
      "",
      "  1   150.0   150.0  1.50  0.00  0.00  0.60   450    450   0,  0,  0",
      "  2   100.0   250.0  1.50  0.00  0.00  0.60   450    900   1,  0,  0",
      "",
      // Psi (0.4 * 2 + 0.35 * 1) / 3 = 0.3833
      "  3     0.0     0.0  0.00  2.00  1.00  0.38     0      0   1,  2,  0",
      "",
      "  4     0.0     0.0  0.00  0.00  0.00  0.00     0      0   0,  0,  0",
      "\f",
      Kopf2,
      "",
      "  2.50    2.50    0.00    0.00    2.50  1.299   99.00    99.00   128.57   1",
      "  2.50    5.00    1.00    1.00    6.00  1.299   99.00   198.00   240.00   2",
      "",
      "  0.00    0.00    0.00    0.00    0.00  0.999    0.00     0.00     0.00   3",
      "",
      "  0.00    0.00    0.00    0.00    0.00  0.000    0.00     0.00     0.00   4",
      "\f",
      Kopf3,
      "",
      // Qtr/Qv 0.0025 / 0.3318 = 0.0075
      " 131.07  1.5   10.0   300    332   4.69   0.008   15  0.50   1",
      // Qtr/Qv 0.006 / 0.2346 = 0.0256
      " 246.00  1.5    5.0   300    235   1.13   0.026   20  0.63   2",
      "",
      "   0.00  0.0    0.0     0      0   0.00   0.000    0  0.00   3",
      "",
      "   0.00  0.0    0.0     0      0   0.00   0.000    0  0.00   4",
      "\f",
      Kopf4,
      "",
      // Qg/Qv 0.13107 / 0.3318 = 0.3950; Grbt_o 103.2 - 101 + 0.3, Sohl_o 101 - 0.3
      "0.395   120   3.50 103.20 101.00   2.50   1.80 100.70  99.20   1",
      // Qg/Qv 0.246 / 0.2346 = 1.0486; Grbt_o 101 - 99 + 0.3, Sohl_o 99 - 0.3
      "1.049   250   1.50 101.00 100.50   2.30   2.30  98.70  98.20   2",
      "",
      "0.000     0   0.00   0.00   0.00   0.00   0.00   0.00   0.00   3",
      "",
      "0.000     0   0.00   0.00   0.00   0.00   0.00   0.00   0.00   4",
  });
}

TEST_F(Bericht, VierTabellen) {
  BeispielNetz();
  EXPECT_EQ(BerichtInhalt(Dialogprojekt()), BeispielBericht());
}

TEST_F(Bericht, ZeilenbreitenWennAllesPasst) {
  BeispielNetz();
  std::string bericht = BerichtInhalt(Dialogprojekt());
  const std::size_t breiten[] = {68, 75, 62, 64};
  std::size_t tabelle = 0, zeilen = 0;
  bool kopf = true;
  for (std::size_t pos = 0, ende; (ende = bericht.find("\r\n", pos)) != std::string::npos;
       pos = ende + 2) {
    std::string zeile = bericht.substr(pos, ende - pos);
    if (zeile == "\f") {
      ++tabelle;
      kopf = true;
    } else if (kopf) {
      kopf = false;
    } else if (!zeile.empty()) {
      EXPECT_EQ(zeile.size(), breiten[tabelle]) << zeile;
      ++zeilen;
    }
  }
  EXPECT_EQ(zeilen, 16u);
}

TEST_F(Bericht, LeeresProjekt) {
  EXPECT_EQ(BerichtInhalt(Dialogprojekt()), Zeilen({Kopf1, "\f", Kopf2, "\f", Kopf3, "\f", Kopf4}));
}

// A value too wide for its column widens it and shifts the rest of the row.
TEST_F(Bericht, FeldWirdBreiter) {
  AnzahlKanaele = 1;
  Kanal& k = Kanaele(1);
  k.AnzZufluesse = 1;
  k.Zufluss[1] = 12345;  // wider than the slot of four
  k.Laenge = 150.0L;
  k.l_ges = 1000000.0L;
  k.Fl2 = 1.5L;
  std::string bericht = BerichtInhalt(Dialogprojekt());
  std::string erwartet = std::string(Kopf1) + "\r\n" +
                         "  1   150.01000000.0  1.50  0.00  0.00  0.60     0      0123" +
                         "45,  0,  0\r\n\f\r\n";
  EXPECT_EQ(bericht.substr(0, erwartet.size()), erwartet);
}

TEST_F(Bericht, DruckDateiSchreibtDenBericht) {
  test::TempVerzeichnis dir;
  BeispielNetz();
  Arbeitsdatei = "netz";
  DruckDatei();
  EXPECT_EQ(AusstehenderFehler(), 0);
  EXPECT_EQ(konsole_->protokoll(), "netz.TXT wird angelegt.\r\n");
  EXPECT_EQ(LiesDatei("netz.TXT"), BeispielBericht());
}

// A report that cannot be written is only recorded: the closing notice of
// the main sequence stops the run with it.
TEST_F(Bericht, FehlerBleibtAnhaengig) {
  test::TempVerzeichnis dir;
  std::filesystem::create_directory("netz.TXT");
  Arbeitsdatei = "netz";
  DruckDatei();
  EXPECT_EQ(AusstehenderFehler(), 5);
  EXPECT_EQ(konsole_->protokoll(), "netz.TXT wird angelegt.\r\n");
  EXPECT_TRUE(std::filesystem::is_directory("netz.TXT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace kanalnetz
