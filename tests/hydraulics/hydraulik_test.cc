#include "hydraulics/hydraulik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "console/fehler.h"
#include "doubles/speicherkonsole.h"
#include "project/zahlen.h"

namespace kanalnetz {
namespace {

const Float48 Ln10 = std::log(10.0L);

struct Rohr {
  long double DN, Js, kb;
};

// Full-flow values of a pipe, as the reach dialogue gets them.
struct Voll {
  Float48 Qvoll, vvoll;
};
Voll VollFuer(const Rohr& r) {
  Voll e;
  Vollfuellung(r.DN, r.Js, r.kb, e.Qvoll, e.vvoll, Ln10);
  return e;
}

// The pipe of the worked partial-filling values: DN 300, 5 per mille, kb 1.5 mm.
constexpr Rohr Beispiel{0.30L, 0.005L, 0.0015L};

// Every case runs with a console in memory, so that a stray write of the
// hydraulics shows in the transcript.
class Hydraulik : public ::testing::Test {
 protected:
  void SetUp() override {
    KonsoleSetzen(&konsole_);
    FehlerLoeschen();
  }
  SpeicherKonsole konsole_{""};
};

TEST_F(Hydraulik, VollfuellungTabelle) {
  struct Fall {
    Rohr r;
    const char* vvoll;  // m/s, 6 decimals
    const char* Qvoll;  // m³/s, 7 decimals
  };
  const Fall faelle[] = {
      {{0.25L, 0.005L, 0.0015L}, "0.867201", "0.0425686"},
      {{0.30L, 0.005L, 0.0015L}, "0.977776", "0.0691149"},
      {{0.30L, 0.005L, 0.00025L}, "1.214319", "0.0858352"},
      {{0.30L, 0.005L, 0.0L}, "1.438901", "0.1017099"},  // smooth pipe: viscous term only
      {{0.30L, 0.02L, 0.0015L}, "1.962373", "0.1387120"},
      {{0.50L, 0.002L, 0.0015L}, "0.859258", "0.1687149"},
      {{1.00L, 0.001L, 0.0015L}, "0.943575", "0.7410821"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(Fest(f.r.DN, 0, 2) + " " + Fest(f.r.Js, 0, 3) + " " + Fest(f.r.kb, 0, 5));
    const Voll e = VollFuer(f.r);
    EXPECT_EQ(Fest(e.vvoll, 0, 6), f.vvoll);
    EXPECT_EQ(Fest(e.Qvoll, 0, 7), f.Qvoll);
    // The capacity is formed from the velocity exactly as stored.
    const Float48 DN = f.r.DN;
    EXPECT_EQ(e.Qvoll, Float48(DN * Pi / 4.0L * DN * e.vvoll));
  }
  EXPECT_EQ(konsole_.protokoll(), "");
}

TEST_F(Hydraulik, ColebrookZwischenwerte) {
  const ColebrookTerme t = Colebrook(Beispiel.DN, Beispiel.Js, Beispiel.kb);
  EXPECT_EQ(Fest(t.w, 0, 6), "0.171522");
  EXPECT_EQ(Fest(t.s, 0, 8), "0.00141161");
  // w is held: the viscous term divides by the rounded value.
  EXPECT_EQ(t.w, Float48(std::sqrt(0.30L * 19.6133L * 0.005L)));
}

TEST_F(Hydraulik, VollfuellungRechnetMitGespeichertenWerten) {
  // Pipes for which holding w, and forming the capacity from the velocity
  // as stored, changes the last bits of the results.
  const Rohr rohre[] = {{0.25L, 0.001L, 0.00025L}, {0.25L, 0.002L, 0.0015L}};
  for (const Rohr& r : rohre) {
    SCOPED_TRACE(Fest(r.Js, 0, 3) + " " + Fest(r.kb, 0, 5));
    const Float48 DN = r.DN, Js = r.Js, kb = r.kb;
    const long double wRoh = std::sqrt(DN * 19.6133L * Js);
    const Float48 w = wRoh;
    const auto geschw = [&](long double w_) {
      return -2.0L * std::log((3.2881e-6L / w_ + kb / 3.71L) / DN) / Ln10 * w_;
    };
    const Voll e = VollFuer(r);
    ASSERT_NE(Float48(geschw(w)), Float48(geschw(wRoh)));
    EXPECT_EQ(e.vvoll, Float48(geschw(w)));
    ASSERT_NE(Float48(DN * Pi / 4.0L * DN * e.vvoll), Float48(DN * Pi / 4.0L * DN * geschw(w)));
    EXPECT_EQ(e.Qvoll, Float48(DN * Pi / 4.0L * DN * e.vvoll));
  }
}

TEST_F(Hydraulik, SehrRauesRohrGibtNegativeWerte) {
  // kb of 3.71 DN or more puts the logarithm's argument above 1; the values
  // come back as computed.
  const Voll e = VollFuer({0.30L, 0.005L, 1.2L});
  EXPECT_LT(e.vvoll, 0.0L);
  EXPECT_LT(e.Qvoll, 0.0L);
}

TEST_F(Hydraulik, TeilfuellungTabelle) {
  struct Fall {
    long double anteil;  // Q / capacity
    const char* Q;       // m³/s, to the digits of the table
    int dezimalenQ;
    int versuche;
    long double zaehler, nenner;  // x of the last trial
    bool gefunden;
    const char* h;       // m, 5 decimals
    const char* hDN;     // 4 decimals
    const char* v;       // m/s, 6 decimals
    const char* vvvoll;  // 4 decimals
  };
  const Fall faelle[] = {
      {0.01L, "0.000691149", 9, 13, 559, 4096, true, "0.02047", "0.0682", "0.330279", "0.3378"},
      {0.10L, "0.00691149", 8, 12, 863, 2048, true, "0.06321", "0.2107", "0.638128", "0.6526"},
      {0.25L, "0.0172787", 7, 12, 1387, 2048, true, "0.10159", "0.3386", "0.819639", "0.8383"},
      // Matched by the first trial: exactly half full at the full-flow velocity.
      {0.50L, "0.0345575", 7, 1, 1, 1, true, "0.15000", "0.5000", "0.977776", "1.0000"},
      {0.75L, "0.0518362", 7, 8, 169, 128, true, "0.19805", "0.6602", "1.046608", "1.0704"},
      {0.90L, "0.0622034", 7, 8, 201, 128, true, "0.23555", "0.7852", "1.044001", "1.0677"},
      // The capacity itself stops below the crown, a little faster than full.
      {1.00L, "0.0691149", 7, 6, 63, 32, true, "0.29531", "0.9844", "0.980188", "1.0025"},
      // 20 % overload: every trial too little, the search sits at full filling.
      {1.20L, "0.0829379", 7, 1000, 2, 1, false, "0.30000", "1.0000", "0.977776", "1.0000"},
  };
  const Voll e = VollFuer(Beispiel);
  const Float48 DN = Beispiel.DN;
  for (const auto& f : faelle) {
    SCOPED_TRACE(Fest(f.anteil, 0, 2));
    const Float48 Q = f.anteil * e.Qvoll;
    ASSERT_EQ(Fest(Q, 0, f.dezimalenQ), f.Q);
    Float48 v = -1.0L, h = -1.0L;
    Teilfuellungssuche suche;
    EXPECT_EQ(Teilfuellung(DN, Q, e.vvoll, v, h, suche), f.gefunden);
    EXPECT_EQ(suche.Versuche, f.versuche);
    EXPECT_EQ(suche.x, f.zaehler / f.nenner);
    EXPECT_EQ(h, Float48(suche.x * 0.5L * DN));
    EXPECT_EQ(Fest(h, 0, 5), f.h);
    EXPECT_EQ(Fest(h / DN, 0, 4), f.hDN);
    EXPECT_EQ(Fest(v, 0, 6), f.v);
    EXPECT_EQ(Fest(v / e.vvoll, 0, 4), f.vvvoll);

    // The fixed entry point gives the same results.
    Float48 v2, h2;
    EXPECT_EQ(Teilfuellung(DN, Q, e.vvoll, v2, h2), f.gefunden);
    EXPECT_EQ(v2, v);
    EXPECT_EQ(h2, h);
  }
  // The search writes nothing, not even when it runs out.
  EXPECT_EQ(konsole_.protokoll(), "");
}

TEST_F(Hydraulik, UeberlastLaeuftBisZurGrenze) {
  const Voll e = VollFuer(Beispiel);
  const Float48 DN = Beispiel.DN;
  Float48 v, h;
  EXPECT_FALSE(Teilfuellung(DN, 1.2L * e.Qvoll, e.vvoll, v, h));
  EXPECT_EQ(h, DN);
  EXPECT_EQ(v, e.vvoll);
  EXPECT_EQ(konsole_.protokoll(), "");
}

TEST_F(Hydraulik, KeinAbflussKeineSuche) {
  const Voll e = VollFuer(Beispiel);
  for (long double Q : {0.0L, -0.0L, -0.001L}) {
    SCOPED_TRACE(Fest(Q, 0, 3));
    Float48 v = 1.0L, h = 1.0L;
    Teilfuellungssuche suche;
    EXPECT_TRUE(Teilfuellung(Beispiel.DN, Q, e.vvoll, v, h, suche));
    EXPECT_EQ(v, 0.0L);
    EXPECT_EQ(h, 0.0L);
    EXPECT_EQ(suche.Versuche, 0);
  }
  EXPECT_EQ(konsole_.protokoll(), "");
}

TEST_F(Hydraulik, EinzelneVersuche) {
  struct Fall {
    long double x;
    const char *b, *theta, *P, *A;  // 7 decimals; A in m² for DN 0.30 m
    const char *vvvoll, *Qanteil;   // 6 decimals, for any diameter
  };
  const Fall faelle[] = {
      {0.5L, "1.7320508", "1.0471976", "2.0943951", "0.0138192", "0.716422", "0.140061"},
      {1.0L, "2.0000000", "1.5707963", "3.1415927", "0.0353429", "1.000000", "0.500000"},
      {1.5L, "1.7320508", "2.0943951", "4.5135497", "0.0568667", "1.073351", "0.863510"},
      {2.0L, "0.0000000", "3.1415927", "6.2831853", "0.0706858", "1.000000", "1.000000"},
  };
  const Rohr rohre[] = {Beispiel, {0.25L, 0.005L, 0.0015L}, {1.00L, 0.001L, 0.0015L}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(Fest(f.x, 0, 1));
    const Voll e = VollFuer(Beispiel);
    const Teilfuellungsversuch t = TeilfuellungVersuch(Beispiel.DN, e.vvoll, f.x);
    EXPECT_EQ(Fest(t.b, 0, 7), f.b);
    EXPECT_EQ(Fest(t.theta, 0, 7), f.theta);
    EXPECT_EQ(Fest(t.P, 0, 7), f.P);
    EXPECT_EQ(Fest(t.A, 0, 7), f.A);
    for (const Rohr& r : rohre) {
      const Voll er = VollFuer(r);
      const Teilfuellungsversuch tr = TeilfuellungVersuch(r.DN, er.vvoll, f.x);
      EXPECT_EQ(Fest(tr.v / er.vvoll, 0, 6), f.vvvoll) << Fest(r.DN, 0, 2);
      EXPECT_EQ(Fest(tr.Qx / er.Qvoll, 0, 6), f.Qanteil) << Fest(r.DN, 0, 2);
    }
  }
}

TEST_F(Hydraulik, WinkelBeiHalberUndVollerFuellung) {
  const Voll e = VollFuer(Beispiel);
  // Half filling takes the angle from the constant (no division by 1 - x).
  EXPECT_EQ(TeilfuellungVersuch(Beispiel.DN, e.vvoll, 1.0L).theta, Float48(Pi / 2.0L));
  // Full filling: arctan of 0 (a negative zero, 0 / -1) plus pi.
  const Teilfuellungsversuch voll = TeilfuellungVersuch(Beispiel.DN, e.vvoll, 2.0L);
  EXPECT_EQ(voll.theta, Float48(Pi));
  EXPECT_EQ(voll.P, Float48(2.0L * Float48(Pi)));
}

TEST_F(Hydraulik, WinkelUeberHalbfuellungZweimalGerundet) {
  // Above half filling the arctangent is stored, then pi is added and the sum
  // stored again. For these depths the two roundings differ from one.
  const Voll e = VollFuer(Beispiel);
  for (long double zaehler : {2051.0L, 2054.0L, 2057.0L}) {
    const Float48 x = zaehler / 2048.0L;
    SCOPED_TRACE(Fest(x, 0, 9));
    const Float48 b = std::sqrt(x * (2.0L - x)) * 2.0L;
    const long double bogen = std::atan(b * 0.5L / (1.0L - x));
    const Float48 zweimal = Float48(bogen) + Pi;
    ASSERT_NE(zweimal, Float48(bogen + Pi));
    EXPECT_EQ(TeilfuellungVersuch(Beispiel.DN, e.vvoll, x).theta, zweimal);
  }
}

// The wetted cross-section at depth h, from the geometry of the circle.
long double Kreisabschnitt(long double DN, long double h) {
  const long double theta = std::acos(1.0L - 2.0L * h / DN);
  return DN * DN / 4.0L * (theta - std::sin(theta) * std::cos(theta));
}

// Diameters of the ladder and beyond, slopes from the smallest accepted one,
// smooth to very rough walls.
std::vector<Rohr> Raster() {
  std::vector<Rohr> r;
  for (long double DN : {0.25L, 0.30L, 0.40L, 0.60L, 0.80L, 1.00L, 1.50L, 2.00L})
    for (long double Js : {0.00005L, 0.0005L, 0.002L, 0.005L, 0.02L, 0.05L})
      for (long double kb : {0.0L, 0.00025L, 0.0015L, 0.005L}) r.push_back({DN, Js, kb});
  return r;
}

TEST_F(Hydraulik, GefundenerAbflussTrifftDieAnfrage) {
  const std::vector<Rohr> rohre = Raster();
  const long double anteile[] = {1e-6L, 1e-4L, 0.001L, 0.01L,  0.05L,  0.1L, 0.2L,
                                 0.3L,  0.4L,  0.5L,   0.6L,   0.7L,   0.8L, 0.9L,
                                 0.95L, 0.99L, 0.995L, 0.999L, 0.9999L};
  for (const Rohr& r : rohre) {
    const Voll e = VollFuer(r);
    for (long double anteil : anteile) {
      const Float48 Q = anteil * e.Qvoll;
      Float48 v, h;
      ASSERT_TRUE(Teilfuellung(r.DN, Q, e.vvoll, v, h))
          << Fest(r.DN, 0, 2) << " " << Fest(r.Js, 0, 5) << " " << Fest(r.kb, 0, 5) << " "
          << Fest(anteil, 0, 4);
      ASSERT_GT(h, 0.0L);
      ASSERT_LE(h, r.DN);
      const long double Qx = Kreisabschnitt(r.DN, h) * v;
      // Strictly within 0.1 %; the margin covers only the last bits of the
      // independent geometry.
      EXPECT_LT(std::fabs(Qx / Q - 1.0L), 0.001L + 1e-9L)
          << Fest(r.DN, 0, 2) << " " << Fest(r.Js, 0, 5) << " " << Fest(r.kb, 0, 5) << " "
          << Fest(anteil, 0, 4);
    }
  }
}

TEST_F(Hydraulik, RelativerAbflussSteigtMitDerTiefe) {
  const std::vector<Rohr> rohre = Raster();
  for (std::size_t i = 0; i < rohre.size(); i += 5) {
    const Rohr& r = rohre[i];
    const Voll e = VollFuer(r);
    long double vorher = 0.0L;
    for (int k = 1; k <= 1024; ++k) {
      const Float48 x = k / 512.0L;
      const long double anteil = TeilfuellungVersuch(r.DN, e.vvoll, x).Qx / e.Qvoll;
      ASSERT_GT(anteil, vorher) << Fest(r.DN, 0, 2) << " x = " << Fest(x, 0, 6);
      vorher = anteil;
    }
    EXPECT_NEAR(vorher, 1.0L, 1e-10L);  // full filling carries the capacity
  }
}

TEST_F(Hydraulik, UeberlastImRasterEndetVoll) {
  // 0.2 % above the capacity (0.1 % or more fails). At the limit the search
  // sits at x = 2: the depth is the diameter, the velocity the full-flow one
  // but for the last bits of the rounding.
  const std::vector<Rohr> rohre = Raster();
  for (const Rohr& r : rohre) {
    const Voll e = VollFuer(r);
    Float48 v, h;
    Teilfuellungssuche suche;
    EXPECT_FALSE(Teilfuellung(r.DN, e.Qvoll * 1.002L, e.vvoll, v, h, suche));
    EXPECT_EQ(suche.Versuche, 1000);
    EXPECT_EQ(h, Float48(r.DN));
    EXPECT_NEAR(v / e.vvoll, 1.0L, 1e-10L);
  }
}

// The search taken trial by trial from its description: every trial
// computed afresh, the midpoint of the bracket, at most 1000 trials. The
// search under test takes over a trial whose x repeats, and goes straight to
// the last trial at the limit once the midpoint repeats the trial just made
// (an overloaded pipe at x = 2); neither may change a bit of the depth, the
// velocity or the count.
TEST_F(Hydraulik, WiederholterVersuchGleichDemNeuBerechneten) {
  for (const Rohr& r : Raster()) {
    const Voll e = VollFuer(r);
    for (long double anteil : {0.37L, 0.999L, 1.0009L, 3.0L}) {
      const Float48 Q = e.Qvoll * anteil;
      Float48 unten = 0.0L, oben = 2.0L, x = 1.0L, vErwartet;
      int versuche = 0;
      for (;;) {
        const Teilfuellungsversuch t = TeilfuellungVersuch(r.DN, e.vvoll, x);
        vErwartet = t.v;
        const Float48 d = t.Qx / Q - 1.0L;
        ++versuche;
        if (std::fabs(d) < 0.001L || versuche == 1000) break;
        (d < 0.0L ? unten : oben) = x;
        x = (oben + unten) * 0.5L;
      }
      Float48 v, h;
      Teilfuellungssuche suche;
      Teilfuellung(r.DN, Q, e.vvoll, v, h, suche);
      EXPECT_EQ(suche.Versuche, versuche);
      EXPECT_EQ(v, vErwartet);
      EXPECT_EQ(h, Float48(x * 0.5L * Float48(r.DN)));
    }
  }
}

// One trial as described, every working value computed from x afresh.
Teilfuellungsversuch VersuchVonGrundAuf(Float48 DN, Float48 vvoll, Float48 x) {
  Teilfuellungsversuch t;
  t.b = std::sqrt(x * (2.0L - x)) * 2.0L;
  if (x == 1.0L) {
    t.theta = Float48(Pi / 2.0L);
  } else {
    t.theta = std::atan(t.b * 0.5L / (1.0L - x));
    if (x > 1.0L) t.theta = t.theta + Pi;
  }
  t.P = t.theta * 2.0L;
  if (x > 1.0L) {
    const Float48 y = (x - 1.0L) * 0.5L;
    t.P = t.P + t.b * y * (y * y + 0.05L) / 0.15L;
  }
  t.A = (t.theta - std::sin(t.theta * 2.0L) / 2.0L) * DN * DN * 0.25L;
  t.v = vvoll * std::exp(0.625L * std::log(t.A / t.P / DN / DN * 8.0L));
  t.Qx = t.A * t.v;
  return t;
}

// The depths a search runs through again and again take their cross-section
// from what was computed before; at each of them, and at depths right beside
// them, the trial must be the one computed afresh, to the last bit.
TEST_F(Hydraulik, VorgehaltenerQuerschnittGleichDemNeuBerechneten) {
  std::vector<long double> tiefen;
  for (int j = 0; j <= 512; ++j) tiefen.push_back(j / 256.0L);  // the grid and between
  for (int k = 1; k <= 41; ++k) {
    const long double stufe = std::ldexp(1.0L, -k);
    for (long double x : {2.0L - stufe, 2.0L - 3.0L * stufe, 1.0L + stufe, 1.0L - stufe}) {
      tiefen.push_back(x);
    }
  }
  for (int k = 1; k <= 130; ++k) {
    const long double stufe = std::ldexp(1.0L, -k);
    for (long double x : {stufe, 3.0L * stufe, 5.0L * stufe}) tiefen.push_back(x);
  }
  for (long double x : {0.1L, 0.37L, 1.2345L, 1.999L, 0x1.fffffffffep0L}) tiefen.push_back(x);
  const Rohr rohre[] = {
      Beispiel, {0.25L, 0.005L, 0.0015L}, {1.00L, 0.001L, 0.0L}, {0.001L, 0.05L, 0.0L}};
  for (const Rohr& r : rohre) {
    const Voll e = VollFuer(r);
    for (long double tiefe : tiefen) {
      const Float48 x = tiefe;
      const Teilfuellungsversuch t = TeilfuellungVersuch(r.DN, e.vvoll, x);
      const Teilfuellungsversuch erwartet = VersuchVonGrundAuf(r.DN, e.vvoll, x);
      const std::string wo = Fest(r.DN, 0, 3) + " x = " + Wissenschaftlich(x);
      EXPECT_EQ(t.b.wert(), erwartet.b.wert()) << wo;
      EXPECT_EQ(t.theta.wert(), erwartet.theta.wert()) << wo;
      EXPECT_EQ(t.P.wert(), erwartet.P.wert()) << wo;
      EXPECT_EQ(t.A.wert(), erwartet.A.wert()) << wo;
      EXPECT_EQ(t.v.wert(), erwartet.v.wert()) << wo;
      EXPECT_EQ(t.Qx.wert(), erwartet.Qx.wert()) << wo;
    }
  }
}

// Whatever was searched before, in the same pipe or another, a search ends
// exactly as it does alone.
TEST_F(Hydraulik, SucheGleichWasVorherGesuchtWurde) {
  struct Ergebnis {
    bool gefunden;
    Float48 v, h;
    Teilfuellungssuche suche;
  };
  auto suchen = [](const Rohr& r, long double anteil) {
    const Voll e = VollFuer(r);
    Ergebnis a;
    a.gefunden = Teilfuellung(r.DN, e.Qvoll * anteil, e.vvoll, a.v, a.h, a.suche);
    return a;
  };
  auto gleich = [](const Ergebnis& a, const Ergebnis& b) {
    return a.gefunden == b.gefunden && a.v.wert() == b.v.wert() && a.h.wert() == b.h.wert() &&
           a.suche.x.wert() == b.suche.x.wert() && a.suche.Versuche == b.suche.Versuche;
  };
  const std::vector<Rohr> rohre = Raster();
  constexpr long double anteile[] = {0.003L, 0.37L, 0.999L, 1.0009L, 3.0L};
  constexpr std::size_t n = std::size(anteile);
  for (std::size_t i = 0; i < rohre.size(); i += 19) {
    // The pipe and its neighbour in the grid (the same diameter, another
    // wall or slope), each flow searched alone.
    const Rohr paar[] = {rohre[i], rohre[(i + 1) % rohre.size()]};
    Ergebnis allein[2][n];
    for (int p = 0; p < 2; ++p) {
      for (std::size_t a = 0; a < n; ++a) {
        allein[p][a] = suchen(paar[p], anteile[a]);
      }
    }
    // Every flow of either pipe after every other flow of either pipe.
    for (int p = 0; p < 2; ++p) {
      for (std::size_t a = 0; a < n; ++a) {
        for (int q = 0; q < 2; ++q) {
          for (std::size_t b = 0; b < n; ++b) {
            EXPECT_TRUE(gleich(suchen(paar[p], anteile[a]), allein[p][a])) << i << " " << a;
            EXPECT_TRUE(gleich(suchen(paar[q], anteile[b]), allein[q][b])) << i << " " << b;
          }
        }
      }
    }
  }
}


// The trials and the whole searches kept from earlier searches stand for
// those computed: a search of pipes in turn, each flow again and again (so
// that kept trials and searches are taken and places of the stores are
// taken over by other pipes), ends bit for bit as the same search with
// nothing kept; pipes of one diameter with another slope or wall share
// every depth but no trial.
TEST_F(Hydraulik, GemerkteVersucheGleichDenBerechneten) {
  struct Ergebnis {
    bool gefunden;
    long double v, h, x;
    int versuche;
    bool operator==(const Ergebnis&) const = default;
  };
  const std::vector<Rohr> rohre = Raster();
  constexpr long double anteile[] = {0.003L, 0.2L, 0.37L, 0.81L, 0.999L, 1.0009L, 3.0L};
  auto alle = [&] {
    std::vector<Ergebnis> liste;
    for (int runde = 0; runde < 3; ++runde)
      for (long double anteil : anteile)
        for (const Rohr& r : rohre) {
          const Voll e = VollFuer(r);
          Float48 v, h;
          Teilfuellungssuche suche;
          const bool gefunden = Teilfuellung(r.DN, e.Qvoll * anteil, e.vvoll, v, h, suche);
          liste.push_back({gefunden, v.wert(), h.wert(), suche.x.wert(), suche.Versuche});
        }
    return liste;
  };
  VersucheMerken(false);
  const std::vector<Ergebnis> berechnet = alle();
  VersucheMerken(true);
  const std::vector<Ergebnis> gemerkt = alle();
  ASSERT_EQ(gemerkt.size(), berechnet.size());
  for (std::size_t i = 0; i < gemerkt.size(); ++i) EXPECT_TRUE(gemerkt[i] == berechnet[i]) << i;
}

}  // namespace
}  // namespace kanalnetz
