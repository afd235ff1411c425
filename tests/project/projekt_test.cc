#include "project/projekt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "project/dialogprojekt.h"

namespace kanalnetz {
namespace {

using Satz = std::array<std::uint8_t, KanalBytes>;

Satz BytesVon(const Kanal& k) {
  Satz s{};
  KanalInBytes(k, s.data());
  return s;
}

// The six bytes of 1.0 at a given offset, all else zero: the offsets of the
// stored layout, field by field.
TEST(Kanal, FeldversaetzeDerGespeichertenForm) {
  struct Fall {
    Float48 Kanal::*feld;
    std::size_t versatz;
  };
  const Fall faelle[] = {
      {&Kanal::Fl2, 6},       {&Kanal::Fl3, 12},     {&Kanal::Fl4, 18},     {&Kanal::Laenge, 26},
      {&Kanal::l_ges, 32},    {&Kanal::EW, 38},      {&Kanal::EWges, 44},   {&Kanal::Qsh, 50},
      {&Kanal::Qsh_ges, 56},  {&Kanal::Qsg, 62},     {&Kanal::Qsg_ges, 68}, {&Kanal::Qr, 74},
      {&Kanal::Qr_ges, 80},   {&Kanal::maxQr, 86},   {&Kanal::Qvoll, 92},   {&Kanal::vvoll, 98},
      {&Kanal::DN, 104},      {&Kanal::Qtr, 110},    {&Kanal::htr, 116},    {&Kanal::vtr, 122},
      {&Kanal::Qgesamt, 128}, {&Kanal::hges, 134},   {&Kanal::vges, 140},   {&Kanal::Gel_o, 146},
      {&Kanal::Gel_u, 152},   {&Kanal::Rohr_o, 158}, {&Kanal::Rohr_u, 164}, {&Kanal::Js, 170},
      {&Kanal::kb, 176},
  };
  for (const auto& f : faelle) {
    Kanal k;
    k.*(f.feld) = -1.0L;
    Satz erwartet{};
    erwartet[f.versatz] = 0x81;
    erwartet[f.versatz + 5] = 0x80;
    EXPECT_EQ(BytesVon(k), erwartet) << "offset " << f.versatz;
    Kanal zurueck = KanalAusBytes(erwartet.data());
    EXPECT_EQ((zurueck.*(f.feld)).wert(), -1.0L);
  }
}

TEST(Kanal, GanzzahlenKleinesEndeZuerst) {
  Kanal k;
  k.Zufluss[1] = 0x0102;
  k.Zufluss[2] = -2;
  k.Zufluss[3] = 200;
  k.AnzZufluesse = 3;
  Satz s = BytesVon(k);
  EXPECT_EQ(s[0], 0x02);
  EXPECT_EQ(s[1], 0x01);
  EXPECT_EQ(s[2], 0xFE);
  EXPECT_EQ(s[3], 0xFF);
  EXPECT_EQ(s[4], 200);
  EXPECT_EQ(s[5], 0);
  EXPECT_EQ(s[24], 3);
  EXPECT_EQ(s[25], 0);
  Kanal z = KanalAusBytes(s.data());
  EXPECT_EQ(z.Zufluss[1], 0x0102);
  EXPECT_EQ(z.Zufluss[2], -2);
  EXPECT_EQ(z.Zufluss[3], 200);
  EXPECT_EQ(z.AnzZufluesse, 3);
}

TEST(Kanal, LeererSatzIstNull) {
  EXPECT_EQ(BytesVon(Kanal{}), Satz{});
}

// A record counts as never entered exactly when its stored form is all zero
// bytes: every field on its own, the smallest magnitude, a negative zero and
// a real read from bytes whose exponent byte is zero.
TEST(Kanal, OhneWerteGenauBeiNullbytes) {
  const std::uint8_t nullExponent[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::vector<Kanal> faelle(8);
  faelle[1].Zufluss[3] = 1;
  faelle[2].AnzZufluesse = -1;
  faelle[3].kb = Float48::Minimum();
  faelle[4].Fl2 = -0.0L;
  faelle[5].DN = Float48::ausBytes(nullExponent);
  faelle[6].Gel_o = -Float48::Maximum();
  faelle[7].Zufluss[1] = static_cast<std::int16_t>(0x100);
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Satz bytes = BytesVon(faelle[i]);
    bool nullbytes = true;
    for (std::uint8_t b : bytes) nullbytes = nullbytes && b == 0;
    EXPECT_EQ(KanalOhneWerte(faelle[i]), nullbytes) << "Fall " << i;
  }
  EXPECT_TRUE(KanalOhneWerte(faelle[0]));
  EXPECT_FALSE(KanalOhneWerte(faelle[3]));
}

TEST(Kanaele, TabelleVonEinsBisZweihundert) {
  ProjektZuruecksetzen();
  Kanaele(1).Laenge = 1.0L;
  Kanaele(200).Laenge = 200.0L;
  EXPECT_EQ(Kanaele(1).Laenge.wert(), 1.0L);
  EXPECT_EQ(Kanaele(200).Laenge.wert(), 200.0L);
  EXPECT_TRUE(GueltigeKanalnummer(1));
  EXPECT_TRUE(GueltigeKanalnummer(200));
  EXPECT_FALSE(GueltigeKanalnummer(0));
  EXPECT_FALSE(GueltigeKanalnummer(201));
  EXPECT_FALSE(GueltigeKanalnummer(-1));
  ProjektZuruecksetzen();
  EXPECT_EQ(Kanaele(200).Laenge.wert(), 0.0L);
}

// The reset clears every record written since the one before, wherever it
// lies and in whatever order the records were handed out.
TEST(Kanaele, ZuruecksetzenLeertJedenBeschriebenenKanal) {
  const std::vector<std::vector<int>> folgen = {{1}, {200}, {150, 3}, {3, 150}, {2, 199, 5, 200},
                                                {}};
  for (const auto& folge : folgen) {
    ProjektZuruecksetzen();
    for (int i : folge) {
      Kanal& k = Kanaele(i);
      k.Zufluss[3] = 7;
      k.AnzZufluesse = 1;
      k.Laenge = 12.5L;
      k.kb = 0.001L;
    }
    ProjektZuruecksetzen();
    for (int i = 1; i <= MaxKanaele; ++i) {
      ASSERT_EQ(BytesVon(Kanaele(i)), Satz{}) << "Kanal " << i;
    }
  }
}

TEST(KanaeleDeathTest, KeinZugriffAusserhalbDerTabelle) {
  EXPECT_DEATH(Kanaele(0), "");
  EXPECT_DEATH(Kanaele(201), "");
}

// The project as a value: a record handed out stays where it is while the
// table grows (the design holds its reach while it reads the inflows, which
// may have higher numbers), numbers beyond the table read as never
// entered, and a copy is a project of its own.
TEST(Projekt, DerTabelleWachsenBewegtKeinenKanal) {
  Projekt p;
  Kanal& erster = p.Kanaele(1);
  erster.Laenge = 50.0L;
  p.Kanaele(5000).Laenge = 7.0L;  // far beyond the dialogue's 200
  EXPECT_EQ(erster.Laenge.wert(), 50.0L);
  EXPECT_EQ(&erster, &p.Kanaele(1));

  const Projekt& lesend = p;
  EXPECT_TRUE(KanalOhneWerte(lesend.Kanaele(9999)));
  Projekt kopie = p;
  kopie.Kanaele(1).Laenge = 60.0L;
  EXPECT_EQ(p.Kanaele(1).Laenge.wert(), 50.0L);
  EXPECT_EQ(p.Kanalzahl(), 0);  // the count is the project's, not the table's
  p.AnzahlKanaele = -3;
  EXPECT_EQ(p.Kanalzahl(), 0);
}

}  // namespace
}  // namespace kanalnetz
