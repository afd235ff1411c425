// kanalplan's project file: what it holds reads back as it was written (to
// the stored value of every coordinate), what is no such file is refused
// with its reason, and the entries that no longer fit the work files are
// dropped with one line that names them.
#include "register/projektdatei.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "network/netz.h"
#include "network/pruefung.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

using plan::Befund;
using plan::Register;

Register Beispiel() {
  Register r;
  r.epsg = 25832;
  r.titel.auftraggeber = "Gemeinde Musterdorf";
  r.titel.verfasser = "Ingenieurbüro Muster\nHauptstraße 1";
  r.titel.planungsphase = "Entwurfsplanung";
  r.titel.titel = "Erschließung \"Am Sonnenhang\"";
  r.titel.projektnummer = "2025-017";
  r.titel.indizes = {{"A", "02.03.2026", "Erstaufstellung"}, {"B", "", ""}};
  r.kanaele[1] = {"H 1", "S101", "S102", "STZ", {}};
  r.kanaele[2] = {"", "S102", "S103", "", {1}};
  r.kanaele[3] = {"H \"3\" – Süd", "S103", "S104", "PVCU", {2}};
  r.schaechte.push_back({"S101", Float48(32500123.456L), Float48(5600321.987L), Float48(105.3L)});
  r.schaechte.push_back({"S102", Float48(32500173.4L), Float48(5600330.25L), std::nullopt});
  r.schaechte.push_back({"S104", std::nullopt, std::nullopt, std::nullopt});
  return r;
}

void GleichesRegister(const Register& a, const Register& b) {
  EXPECT_EQ(a.epsg, b.epsg);
  EXPECT_EQ(a.titel.auftraggeber, b.titel.auftraggeber);
  EXPECT_EQ(a.titel.verfasser, b.titel.verfasser);
  EXPECT_EQ(a.titel.planungsphase, b.titel.planungsphase);
  EXPECT_EQ(a.titel.titel, b.titel.titel);
  EXPECT_EQ(a.titel.projektnummer, b.titel.projektnummer);
  EXPECT_EQ(a.titel.indizes, b.titel.indizes);
  ASSERT_EQ(a.kanaele.size(), b.kanaele.size());
  for (const auto& [i, h] : a.kanaele) {
    const plan::Haltungsangaben* g = b.Kanal(i);
    ASSERT_NE(g, nullptr) << i;
    EXPECT_EQ(h.haltung, g->haltung);
    EXPECT_EQ(h.schachtOben, g->schachtOben);
    EXPECT_EQ(h.schachtUnten, g->schachtUnten);
    EXPECT_EQ(h.material, g->material);
    EXPECT_EQ(h.zufluesse, g->zufluesse);
  }
  ASSERT_EQ(a.schaechte.size(), b.schaechte.size());
  for (std::size_t i = 0; i < a.schaechte.size(); ++i) {
    const plan::Schacht& s = a.schaechte[i];
    const plan::Schacht& t = b.schaechte[i];
    EXPECT_EQ(s.name, t.name);
    for (auto [x, y] :
         {std::pair{s.rechtswert, t.rechtswert}, {s.hochwert, t.hochwert}, {s.deckel, t.deckel}}) {
      ASSERT_EQ(x.has_value(), y.has_value()) << s.name;
      if (x) {
        EXPECT_EQ(x->wert(), y->wert()) << s.name;  // the stored value, bit for bit
      }
    }
  }
}

TEST(Register, RundreiseBisAufDenGespeichertenWert) {
  const Register r = Beispiel();
  const std::string text = plan::RegisterText(r);
  EXPECT_EQ(text.rfind("{\n  \"format\": \"kanalplan-projekt\",\n  \"version\": 1,", 0), 0u)
      << text;
  Register gelesen;
  std::string fehler;
  ASSERT_TRUE(plan::RegisterLesen(text, gelesen, fehler)) << fehler;
  GleichesRegister(r, gelesen);
  EXPECT_EQ(plan::RegisterText(gelesen), text);  // and writes the same bytes again
  EXPECT_TRUE(Register{}.leer());
  EXPECT_FALSE(r.leer());
}

TEST(Register, WasKeineProjektdateiIstWirdAbgelehnt) {
  const std::pair<std::string, std::string> faelle[] = {
      {"", "leer"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1,",
       "kein gültiges JSON (bricht nach Byte 45 ab)"},
      {"{\"format\" \"kanalplan-projekt\"}", "kein gültiges JSON (Byte 29)"},
      {"[1, 2]", "keine Projektdatei von kanalplan"},
      {"{\"format\": \"swmm\", \"version\": 1}", "keine Projektdatei von kanalplan"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 2}",
       "eine Version, die dieses kanalplan nicht kennt"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"kanaele\": [{\"kanal\": 201}]}",
       "beschädigt: Kanal 201 ist keine Kanalnummer von 1 bis 200"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"kanaele\": [{\"haltung\": \"x\"}]}",
       "beschädigt: ein Eintrag fehlt oder hat die falsche Art"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"schaechte\": [{\"name\": \"S1\", "
       "\"rechtswert\": \"3250\"}]}",
       "beschädigt: rechtswert ist keine Zahl"},
      // A number with a fraction or beyond every int is never converted.
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"kanaele\": [{\"kanal\": 2.9e100}]}",
       "beschädigt: kanal ist keine ganze Zahl"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"projekt\": {\"epsg\": "
       "99999999999999}}",
       "beschädigt: epsg 99999999999999 liegt außerhalb von 1 bis 999999"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"kanaele\": [{\"kanal\": 1, "
       "\"zufluesse\": [0]}]}",
       "beschädigt: zufluesse 0 liegt außerhalb von 1 bis 200"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"schaechte\": [{\"name\": \"S1\", "
       "\"hochwert\": 1e300}]}",
       "beschädigt: hochwert liegt außerhalb des Zahlenbereichs"},
      // A line of the revision table names its index on one line.
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"projekt\": {\"indizes\": "
       "[{\"text\": \"x\"}]}}",
       "beschädigt: eine Zeile der Indizes ohne Index"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"projekt\": {\"indizes\": "
       "[{\"index\": \"A\\nB\"}]}}",
       "beschädigt: Index \"A?B\" enthält ein Steuerzeichen"},
      {"{\"format\": \"kanalplan-projekt\", \"version\": 1, \"projekt\": {\"indizes\": "
       "\"A\"}}",
       "beschädigt: ein Eintrag fehlt oder hat die falsche Art"},
  };
  for (const auto& [text, grund] : faelle) {
    Register r = Beispiel();
    std::string fehler;
    EXPECT_FALSE(plan::RegisterLesen(text, r, fehler)) << text;
    EXPECT_EQ(fehler, grund) << text;
    EXPECT_TRUE(r.leer()) << text;
  }
}

// The register of the five-reach network against its work files: a reach
// gone from the .DAT and one whose inflows were typed anew are named in one
// line and their entries dropped; what fits stays.
TEST(Register, WasNichtMehrPasstWirdGenanntUndUebergangen) {
  BeispielNetz();
  Register r;
  r.kanaele[1] = {"H1", "S1", "S2", "", {}};
  r.kanaele[2] = {"H2", "S2", "S3", "", {1}};
  r.kanaele[3] = {"H3", "S3", "S4", "", {2}};
  plan::ZufluesseFesthalten(r, Dialogprojekt());
  EXPECT_EQ(plan::RegisterAbgleichen(r, Dialogprojekt(), "netz"), "");
  EXPECT_EQ(r.kanaele.size(), 3u);

  r.kanaele[7] = {"H7", "S7", "S8", "", {}};  // not entered
  Kanaele(3).Zufluss[1] = 1;                  // kanalnetz changed reach 3
  EXPECT_EQ(plan::RegisterAbgleichen(r, Dialogprojekt(), "netz"),
            "netz.kanalplan.json passt nicht mehr zu den Arbeitsdateien: Kanal 7 fehlt, Kanal 3 "
            "hat andere Zuflüsse; deren Namen bleiben ungenutzt (neu setzen: kanalplan "
            "entwerfen).");
  EXPECT_EQ(r.kanaele.size(), 2u);
  EXPECT_NE(r.Kanal(1), nullptr);
  EXPECT_NE(r.Kanal(2), nullptr);
}

TEST(Register, Materialliste) {
  ASSERT_EQ(plan::Materialien().size(), 34u);  // the codes of the ISYBAU list G102
  const plan::Material* stz = plan::MaterialZumCode("STZ");
  ASSERT_NE(stz, nullptr);
  EXPECT_EQ(stz->bedeutung, "Steinzeug");
  EXPECT_EQ(plan::MaterialZumCode("stz"), nullptr);
  EXPECT_EQ(plan::MaterialZumCode("XYZ"), nullptr);
}

// The file beside the work files; absent means a project without names.
TEST(Register, LadenVonDerPlatte) {
  TempVerzeichnis dir;
  Register r = Beispiel();
  std::string fehler;
  EXPECT_EQ(plan::RegisterLaden("netz", r, fehler), 2);
  EXPECT_TRUE(r.leer());
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(Beispiel()));
  EXPECT_EQ(plan::RegisterLaden("netz", r, fehler), 0) << fehler;
  GleichesRegister(Beispiel(), r);
  SchreibeDatei("netz.kanalplan.json", "{");
  EXPECT_EQ(plan::RegisterLaden("netz", r, fehler), 106);
  EXPECT_EQ(fehler, "kein gültiges JSON (bricht nach Byte 1 ab)");
}

// The pair a register was written with: recorded in the file and read
// back; beside that pair it says nothing, beside any other (a .SEQ or a
// .DAT changed by a byte, cut short, grown by a byte) it names the file and
// the pair in one line. A file of an older kanalplan records no pair and
// is taken as it is.
TEST(Register, DasPaarDerProjektdatei) {
  TempVerzeichnis dir;
  const std::string seq = "3 1.1E+0002\r\n", dat(546, '\x07');
  Register r = Beispiel();
  r.paar = plan::PaarkennungAus(seq, dat);
  const std::string text = plan::RegisterText(r);
  Register gelesen;
  std::string fehler;
  ASSERT_TRUE(plan::RegisterLesen(text, gelesen, fehler)) << fehler;
  ASSERT_TRUE(gelesen.paar.has_value());
  EXPECT_EQ(*gelesen.paar, *r.paar);
  EXPECT_EQ(plan::RegisterText(gelesen), text);
  Register nurPaar;
  nurPaar.paar = r.paar;
  EXPECT_TRUE(nurPaar.leer());  // the record alone says nothing of the network

  const std::string zeile =
      "netz.kanalplan.json gehört nicht zu netz.SEQ und netz.DAT, wie sie jetzt sind: die "
      "Arbeitsdateien wurden ohne diese Datei ersetzt (von kanalnetz, oder ein Ersetzen wurde "
      "unterbrochen); ihre Namen und Koordinaten können zu einem anderen Stand gehören.";
  std::string anders = dat;
  anders[300] = '\x08';
  struct Fall {
    const char* was;
    std::string seq, dat;
    bool passt;
  };
  const Fall faelle[] = {
      {"das Paar", seq, dat, true},           {".SEQ anders", "3 1.2E+0002\r\n", dat, false},
      {".DAT anders", seq, anders, false},    {".DAT kürzer", seq, dat.substr(0, 364), false},
      {".DAT länger", seq, dat + "x", false}, {".SEQ leer", "", dat, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("netz.SEQ", f.seq);
    SchreibeDatei("netz.DAT", f.dat);
    EXPECT_EQ(plan::PaarAbgleichen(gelesen, "netz"), f.passt ? "" : zeile);
    EXPECT_EQ(plan::PaarAbgleichen(Beispiel(), "netz"), "");  // no record, no check
  }

  const std::string kopf = "{\"format\": \"kanalplan-projekt\", \"version\": 1, ";
  const std::pair<std::string, std::string> kaputt[] = {
      {"\"arbeitsdateien\": {\"seq\": {\"bytes\": 1, \"fnv1a64\": \"00\"}, \"dat\": {\"bytes\": "
       "1, \"fnv1a64\": \"0000000000000000\"}}}",
       "beschädigt: arbeitsdateien: seq: fnv1a64 ist keine Prüfsumme"},
      {"\"arbeitsdateien\": {\"seq\": {\"bytes\": -1, \"fnv1a64\": \"0000000000000000\"}, "
       "\"dat\": {\"bytes\": 1, \"fnv1a64\": \"0000000000000000\"}}}",
       "beschädigt: arbeitsdateien: seq: bytes ist keine Länge"},
      {"\"arbeitsdateien\": {\"seq\": {\"bytes\": 1, \"fnv1a64\": \"0000000000000000\"}}}",
       "beschädigt: ein Eintrag fehlt oder hat die falsche Art"},
  };
  for (const auto& [rest, grund] : kaputt) {
    Register k;
    EXPECT_FALSE(plan::RegisterLesen(kopf + rest, k, fehler)) << rest;
    EXPECT_EQ(fehler, grund) << rest;
  }
}

// The checks of the names and places on the five-reach network, each with
// its finding, as pruefen lists them: after the reach's own, the one about
// no reach without a lead before all.
TEST(Register, PruefungDerNamenUndOrte) {
  BeispielNetz();
  Register r;
  r.kanaele[1] = {"H1", "S1", "S2", "", {}};
  r.kanaele[2] = {"H2", "S2", "S3", "", {1}};
  r.kanaele[3] = {"H2", "S9", "S4", "", {2}};
  // Reach 1 (100 m) is 100.40 m long between its manholes: within 1 %.
  // Reach 2 (50 m) 52.00 m: beyond 0.52 m.
  r.schaechte.push_back({"S1", Float48(1000.0L), Float48(2000.0L), std::nullopt});
  r.schaechte.push_back({"S2", Float48(1100.4L), Float48(2000.0L), std::nullopt});
  r.schaechte.push_back({"S3", Float48(1152.4L), Float48(2000.0L), std::nullopt});
  r.schaechte.push_back({"S3", Float48(1152.4L), Float48(2001.0L), std::nullopt});
  const std::vector<Befund> befunde = plan::RegisterPruefen(r, Dialogprojekt());
  std::vector<std::string> zeilen;
  for (const Befund& b : befunde) zeilen.push_back(plan::Befundzeile(b));
  EXPECT_EQ(zeilen, (std::vector<std::string>{
                        "Kanal 2: Länge 50.00 m, die Schächte S2 und S3 liegen 52.00 m "
                        "auseinander (mehr als 0.52 m Unterschied)",
                        "Kanal 3: Haltung \"H2\" trägt schon Kanal 2",
                        "Kanal 3: oberer Schacht S9 ist nicht der untere Schacht S3 von Zufluss 2",
                        "Schacht S3 steht zweimal in der Projektdatei, an zwei Orten",
                    }));
  const plan::Pruefbericht bericht = plan::Pruefen(Dialogprojekt(), OhneGrenzen(), {}, {}, befunde);
  const std::string& t = bericht.text;
  EXPECT_EQ(t.rfind("Schacht S3 steht zweimal", 0), 0u) << t;
  const std::size_t eigener = t.find("Kanal 2: überlastet");
  const std::size_t laenge = t.find("Kanal 2: Länge 50.00 m");
  const std::size_t drei = t.find("Kanal 3: ");
  ASSERT_NE(eigener, std::string::npos) << t;
  EXPECT_LT(eigener, laenge);
  EXPECT_LT(laenge, drei);
  EXPECT_EQ(bericht.befunde(),
            4 + static_cast<int>(plan::Pruefen(Dialogprojekt(), OhneGrenzen()).befunde()));
}

// The ground at a reach end against the cover of its manhole: more than
// 0.05 m apart (to the centimetre) is a finding naming the manhole and both
// levels, once for each ground: reach 2's Gel_o is reach 1's Gel_u at S2.
TEST(Register, DeckelGegenGelaende) {
  struct Fall {
    const char* was;
    std::optional<Float48> s1, s2, s3;  // the covers (reach 1 ends at 105.00 and 104.00,
                                        // reach 2 at 104.00 and 103.50)
    std::vector<std::string> zeilen;
  };
  const Fall faelle[] = {
      {"ohne Deckel", std::nullopt, std::nullopt, std::nullopt, {}},
      {"Deckel am Gelände", Float48(105.0L), Float48(104.0L), Float48(103.5L), {}},
      {"0,05 m daneben", Float48(105.05L), Float48(103.95L), Float48(103.55L), {}},
      {"0,06 m daneben",
       Float48(105.06L),
       Float48(104.0L),
       Float48(103.44L),
       {"Kanal 1 (H1): Gelände oben 105.00 m ü. NHN weicht um 0.06 m vom Deckel 105.06 m ü. "
        "NHN des Schachts S1 ab (mehr als 0.05 m)",
        "Kanal 2 (H2): Gelände unten 103.50 m ü. NHN weicht um 0.06 m vom Deckel 103.44 m ü. "
        "NHN des Schachts S3 ab (mehr als 0.05 m)"}},
      // The ground of S2 is told once, at the lower end of reach 1.
      {"Deckel 1,80 m über dem Gelände",
       std::nullopt,
       Float48(105.8L),
       std::nullopt,
       {"Kanal 1 (H1): Gelände unten 104.00 m ü. NHN weicht um 1.80 m vom Deckel 105.80 m ü. "
        "NHN des Schachts S2 ab (mehr als 0.05 m)"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    BeispielNetz();
    Register r;
    r.kanaele[1] = {"H1", "S1", "S2", "", {}};
    r.kanaele[2] = {"H2", "S2", "S3", "", {1}};
    r.schaechte = {{"S1", std::nullopt, std::nullopt, f.s1},
                   {"S2", std::nullopt, std::nullopt, f.s2},
                   {"S3", std::nullopt, std::nullopt, f.s3}};
    const plan::Pruefbericht bericht =
        plan::Pruefen(Dialogprojekt(), OhneGrenzen(), {}, {},
                      plan::RegisterPruefen(r, Dialogprojekt()), {}, plan::Haltungsnamen(r));
    std::vector<std::string> zeilen;
    for (const Befund& b : bericht.befundliste)
      if (b.art == plan::Befundart::DeckelOben || b.art == plan::Befundart::DeckelUnten)
        zeilen.push_back(plan::Befundzeile(b, bericht.namen));
    EXPECT_EQ(zeilen, f.zeilen);
    for (const std::string& z : f.zeilen) EXPECT_NE(bericht.text.find(z + "\n"), std::string::npos);
  }
}

// The findings of the names and places in a document's form: the numbers
// take the comma, the names keep their points ("S1.2" is a manhole, not a
// number).
TEST(Register, BefundeMitPunktenImNamen) {
  BeispielNetz();
  Register r;
  r.kanaele[1] = {"H1.1", "S1.1", "S1.2", "", {}};
  r.kanaele[2] = {"H1.2", "S1.2", "S1.3", "", {1}};
  r.kanaele[3] = {"H1.2", "S9.9", "S1.4", "", {2}};
  r.schaechte.push_back({"S1.1", Float48(1000.0L), Float48(2000.0L), std::nullopt});
  r.schaechte.push_back({"S1.2", Float48(1100.4L), Float48(2000.0L), std::nullopt});
  r.schaechte.push_back({"S1.3", Float48(1152.4L), Float48(2000.0L), std::nullopt});
  r.schaechte.push_back({"S1.3", Float48(1152.4L), Float48(2001.0L), std::nullopt});
  std::vector<std::string> deutsch, dialog;
  for (const Befund& b : plan::RegisterPruefen(r, Dialogprojekt())) {
    deutsch.push_back(plan::Befundtext(b, Zahlform{}));
    dialog.push_back(b.text);
  }
  EXPECT_EQ(deutsch, (std::vector<std::string>{
                         "Länge 50,00 m, die Schächte S1.2 und S1.3 liegen 52,00 m auseinander "
                         "(mehr als 0,52 m Unterschied)",
                         "Haltung \"H1.2\" trägt schon Kanal 2",
                         "oberer Schacht S9.9 ist nicht der untere Schacht S1.3 von Zufluss 2",
                         "Schacht S1.3 steht zweimal in der Projektdatei, an zwei Orten",
                     }));
  EXPECT_EQ(dialog.front(),
            "Länge 50.00 m, die Schächte S1.2 und S1.3 liegen 52.00 m auseinander (mehr als "
            "0.52 m Unterschied)");
}

}  // namespace
}  // namespace kanalnetz::test
