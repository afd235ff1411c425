// The sheets of a set of plans: the rule that chooses a scale and a sheet
// for a network's extent, worked by hand over the fields of the site
// plan's sheets; the fields themselves from the sheet's layout; the title
// block's fields from the project's title data.
#include "drawing/blatt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing/lageplan.h"

namespace kanalnetz::test {
namespace {

using plan::Blattfeld;
using plan::Planblatt;

// The field of the network on each sheet, landscape: the frame 70 px
// (18.52 mm) from the left edge, 30 px (7.94 mm) from the right, 50 px
// (13.23 mm) from the top and 70 mm from the bottom (the band of the title
// block), less 5 mm at each side of it. Width W − 36.46 mm, height
// H − 93.23 mm.
const Blattfeld Felder[] = {
    {260.54, 116.77},   // A4 297 × 210
    {383.54, 203.77},   // A3 420 × 297
    {557.54, 326.77},   // A2 594 × 420
    {804.54, 500.77},   // A1 841 × 594
    {1152.54, 747.77},  // A0 1189 × 841
};

TEST(Blatt, FelderDerLageplanblaetter) {
  const plan::Plankopf kopf;
  for (std::size_t b = 0; b < std::size(plan::Blattformate); ++b) {
    SCOPED_TRACE(plan::Blattformate[b].name);
    const Blattfeld f =
        plan::LageplanFeld(plan::LageplanBlatt(plan::Blattformate[b], kopf, 0.0L, {}));
    EXPECT_NEAR(static_cast<double>(f.breite), static_cast<double>(Felder[b].breite), 0.01);
    EXPECT_NEAR(static_cast<double>(f.hoehe), static_cast<double>(Felder[b].hoehe), 0.01);
  }
}

// Network extents (east × north, m) → scale and sheet. At 1:M a metre is
// 1000 / M mm on paper.
TEST(Blatt, MassstabUndBlattFuerDieAusdehnung) {
  struct Fall {
    const char* was;
    long double ost, nord;
    long double massstab;  // given, 0: chosen
    std::optional<std::size_t> blatt;
    std::optional<Planblatt> soll;
  } faelle[] = {
      // 380 × 450 m: on A3 at 1:2000 450 m are 225 mm > 203.77; at 1:2500
      // 152 × 180 mm fit A3, not A4 (180 > 116.77).
      {"380 × 450 m", 380, 450, 0, {}, Planblatt{2500, 1}},
      // 210 × 85 m: 1:500 gives 420 mm > 383.54; 1:1000 gives 210 × 85 mm,
      // which A4 holds (260.54 × 116.77).
      {"210 × 85 m", 210, 85, 0, {}, Planblatt{1000, 0}},
      // 60 × 25 m: 1:250 gives 240 × 100 mm, on A4.
      {"60 × 25 m", 60, 25, 0, {}, Planblatt{250, 0}},
      // 100 × 60 m: 1:250 gives 400 mm > A3's 383.54; 1:500 gives 200 × 120
      // mm: 120 > A4's 116.77, so A3.
      {"100 × 60 m", 100, 60, 0, {}, Planblatt{500, 1}},
      // 3000 × 1500 m: even 1:5000 gives 600 × 300 mm, beyond A3; at the
      // coarsest scale the smallest sheet that holds it: A1 (804.54 × 500.77).
      {"3000 × 1500 m", 3000, 1500, 0, {}, Planblatt{5000, 3}},
      // Too large for A0 even at 1:5000 (6000 m are 1200 mm > 1152.54).
      {"6000 × 1000 m", 6000, 1000, 0, {}, std::nullopt},
      // The scale given: 380 × 450 m at 1:1000 are 380 × 450 mm: A2's
      // height 326.77 is too small, A1 holds it.
      {"380 × 450 m at 1:1000", 380, 450, 1000, {}, Planblatt{1000, 3}},
      {"380 × 450 m at 1:500", 380, 450, 500, {}, std::nullopt},  // 900 mm > A0's 747.77
      // The sheet given: the finest scale on it. On A1 380 × 450 m take
      // 1:1000 (1:500: 900 mm > 500.77).
      {"380 × 450 m on A1", 380, 450, 0, 3, Planblatt{1000, 3}},
      // On A4: 1:2500 gives 180 mm > 116.77, 1:5000 gives 76 × 90 mm.
      {"380 × 450 m on A4", 380, 450, 0, 0, Planblatt{5000, 0}},
      // On A4 no scale holds 3000 × 1500 m (1:5000: 600 mm).
      {"3000 × 1500 m on A4", 3000, 1500, 0, 0, std::nullopt},
      // Both given: taken where it fits.
      {"210 × 85 m at 1:1000 on A3", 210, 85, 1000, 1, Planblatt{1000, 1}},
      {"210 × 85 m at 1:500 on A4", 210, 85, 500, 0, std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::optional<Planblatt> ist = plan::PlanblattWaehlen(
        f.ost, f.nord, Felder, plan::BlattA3, plan::Planmassstaebe, f.massstab, f.blatt);
    ASSERT_EQ(ist.has_value(), f.soll.has_value());
    if (!ist) continue;
    EXPECT_EQ(ist->massstab, f.soll->massstab);
    EXPECT_EQ(ist->blatt, f.soll->blatt);
  }
}

TEST(Blatt, BlattNamen) {
  EXPECT_EQ(plan::BlattNamens("A3"), std::optional<std::size_t>(1));
  EXPECT_EQ(plan::BlattNamens("a0"), std::optional<std::size_t>(4));
  EXPECT_EQ(plan::BlattNamens("A4"), std::optional<std::size_t>(0));
  for (const char* falsch : {"A5", "B4", "", "A", "A33"})
    EXPECT_EQ(plan::BlattNamens(falsch), std::nullopt) << falsch;
}

// The title block: every field of the project's title data in it, the
// current index, the drawing's name, scale and date; an address in lines;
// the signature field empty.
TEST(Blatt, PlankopfAusDenTitelangaben) {
  plan::Titelangaben t;
  t.titel = "Erschließung Sonnenhang";
  t.gemeinde = "Musterdorf";
  t.projektnummer = "2025-017";
  t.auftraggeber = "Gemeinde Musterdorf";
  t.verfasser = "Büro Kanal\nHauptstraße 1";
  t.planungsphase = "Entwurfsplanung";
  t.anlage = "4.1";
  t.indizes = {{"A", "01.02.2025", ""}, {"B", "03.03.2025", "Haltung H3"}};
  const plan::Plankopf kopf{&t, "sonnenhang", "Lageplan", "1:500", "12.03.2025"};
  std::string svg;
  plan::PlankopfAnhaengen(svg, kopf, 10, 20);
  for (const char* text :
       {">Erschließung Sonnenhang, Musterdorf<", ">2025-017<", ">Gemeinde Musterdorf<",
        ">Büro Kanal<", ">Hauptstraße 1<", ">Entwurfsplanung<", ">4.1<", ">B<", ">Lageplan<",
        ">1:500<", ">12.03.2025<", ">Datum, Unterschrift<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_EQ(svg.find(">A<"), std::string::npos);  // only the current index
  // Without a title the project's name; the block is 180 × 55 mm.
  const plan::Plankopf ohne{nullptr, "sonnenhang", "Lageplan", "1:500", "12.03.2025"};
  svg.clear();
  plan::PlankopfAnhaengen(svg, ohne, 0, 0);
  EXPECT_NE(svg.find(">Projekt sonnenhang<"), std::string::npos);
  EXPECT_NE(svg.find("width=\"680.31\" height=\"207.87\""), std::string::npos);
}

}  // namespace
}  // namespace kanalnetz::test
