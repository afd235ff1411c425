#include "tables/tabelle.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <vector>

#include "design/fliesszeit.h"
#include "files/arbeitsdateien.h"
#include "files/felder.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::plan {

namespace {

// The exact expansion of a value rounded to `stellen` significant digits,
// as the C library's "%.*Le" would, in fixed point (with an exponent only
// far from 1), into `text`; its length. The text is at most a sign, "0.",
// seven zeros, 21 digits and an exponent: 64 bytes hold it.
std::size_t Gerundet(const Dezimalstellen& stellenVon, bool negativ, int stellen, char* text) {
  char ziffern[24];
  const int exponent = stellenVon.Gerundet(stellen, ziffern);
  auto anzahl = static_cast<std::size_t>(stellen);
  while (anzahl > 1 && ziffern[anzahl - 1] == '0') --anzahl;
  std::size_t l = 0;
  auto Zeichen = [&](char c) { text[l++] = c; };
  auto Ziffern = [&](std::size_t von, std::size_t bis) {
    for (std::size_t k = von; k < bis; ++k) text[l++] = ziffern[k];
  };
  if (negativ) Zeichen('-');
  if (exponent >= -7 && exponent <= 15) {
    if (exponent >= 0) {
      const auto ganz = static_cast<std::size_t>(exponent) + 1;
      if (anzahl <= ganz) {
        Ziffern(0, anzahl);
        for (std::size_t k = anzahl; k < ganz; ++k) Zeichen('0');
      } else {
        Ziffern(0, ganz);
        Zeichen('.');
        Ziffern(ganz, anzahl);
      }
    } else {
      Zeichen('0');
      Zeichen('.');
      for (int k = 0; k < -exponent - 1; ++k) Zeichen('0');
      Ziffern(0, anzahl);
    }
  } else {
    Ziffern(0, 1);
    if (anzahl > 1) {
      Zeichen('.');
      Ziffern(1, anzahl);
    }
    Zeichen('E');
    l = static_cast<std::size_t>(std::to_chars(text + l, text + 64, exponent).ptr - text);
  }
  return l;
}

}  // namespace

// The shortest text that the real prompts read back as the Float48 m: the
// fewest significant digits whose nearest decimal reads as m, written in
// fixed point (with an exponent only far from 1).
//
// The digit count is searched: one to four digits in turn (the values
// typed in), then 12 and up (the values reckoned, which a Float48 holds to
// some 12 or 13 digits) until one reads back, then halving the counts
// between it and the last that did not. Each more digit rounds at least as
// near to m, and a text that reads back lies within half a Float48 step of
// m (and the reading's own rounding, a millionth of that). So where n
// digits read back and n - 1 do not, fewer than n - 1 cannot read back
// either when n - 1 miss m by more than that. Only where n - 1 come nearer
// (m at a power of two, where the values reading as it reach only a
// quarter step below it, or a tie) is every count tried from one up.
std::string KuerzesteZiffern(long double m) {
  if (m == 0.0L) return "0";
  // Not a number and the infinities have no digits that read back.
  if (!std::isfinite(m)) return Fest(m, 0, 20);
  // The exact expansion once; each try rounds it and is formed in a
  // buffer of its own.
  const Dezimalstellen stellenVon(m);
  const bool negativ = m < 0.0L;
  constexpr int Hoechstens = 21;           // always read back for a Float48
  std::string bester;                      // the text of the last count that read back
  long double gelesenBei[Hoechstens + 1];  // what each count tried read as
  auto liestZurueck = [&](int stellen) {
    char text[64];
    const std::string_view t(text, Gerundet(stellenVon, negativ, stellen, text));
    const auto wert = LiesReal(t);
    gelesenBei[stellen] = wert ? *wert : NAN;
    if (!wert || !Passt48(*wert) || Float48(*wert).wert() != m) return false;
    bester = t;
    return true;
  };
  constexpr int Getippt = 4, Gerechnet = 12;
  for (int stellen = 1; stellen <= Getippt; ++stellen)
    if (liestZurueck(stellen)) return bester;
  int von = Getippt + 1, bis = 0;  // bis reads back; from von up to it is untried
  for (int n = Gerechnet; !bis && n <= Hoechstens; ++n) {
    if (liestZurueck(n)) {
      bis = n;
    } else {
      von = n + 1;
    }
  }
  if (bis) {
    while (von < bis) {
      const int mitte = (von + bis) / 2;
      if (liestZurueck(mitte)) {
        bis = mitte;
      } else {
        von = mitte + 1;
      }
    }
    int e2 = 0;
    std::frexp(m, &e2);
    const long double reichweite = std::ldexp(1.0L, e2 - 41) * (1 + 0x1p-16L);
    if (std::fabs(gelesenBei[bis - 1] - m) > reichweite) return bester;
  }
  for (int stellen = 1; stellen <= Hoechstens; ++stellen)
    if (liestZurueck(stellen)) return bester;
  return Fest(m, 0, 20);  // not reached for a Float48: 21 digits always read back
}

// A value with every digit it takes: the text that the table reader, with
// the conversion of the prompt, turns back into the stored field. A field
// shown times 1000 is typed in the screen unit and divided by 1000 after the
// prompt, so the typed value is any Float48 whose thousandth is the field;
// of those near the field times 1000, the one with the shortest text. A
// derived value is written as it would be stored.
std::string AlleStellenText(Float48 gespeichert, bool tausend) {
  if (!tausend) return KuerzesteZiffern(gespeichert);
  const Float48 mitte = gespeichert * Tausend;
  std::string bester;
  int e2 = 0;
  std::frexp(mitte.wert(), &e2);
  const long double halbeStelle = std::ldexp(1.0L, e2 - 41);
  // Half a step from a Float48 is a tie that rounds to one of its
  // neighbours, so the nine values hold most Float48 twice (fewer below a
  // power of two, where the steps are halved). A value already searched
  // meets the same condition with the same text, never a shorter one:
  // each is searched once.
  long double versucht[9];
  std::size_t anzahl = 0;
  for (int j : {0, -1, 1, -2, 2, -3, 3, -4, 4}) {
    const Float48 getippt = mitte + j * halbeStelle;
    if (std::find(versucht, versucht + anzahl, getippt.wert()) != versucht + anzahl) continue;
    versucht[anzahl++] = getippt.wert();
    if (Float48(getippt / Tausend).wert() != gespeichert.wert()) continue;
    std::string text = KuerzesteZiffern(getippt);
    if (bester.empty() || text.size() < bester.size()) bester = text;
  }
  return bester.empty() ? KuerzesteZiffern(mitte) : bester;
}

namespace {

// The texts of the values already written: a network repeats many of its
// values (slopes, diameters, roughness, areas), and each costs the search
// above once.
class AlleStellenSpeicher {
 public:
  std::string Text(const Kanalfeld& spalte, const Projekt& p, int i, const Kanal& k) {
    const Float48 gespeichert = spalte.feld ? k.*spalte.feld : Float48(spalte.wert(p, i, k));
    const bool tausend = spalte.feld && spalte.tausend;
    // A value without an order (not a number) is no key.
    if (!std::isfinite(gespeichert.wert())) return AlleStellenText(gespeichert, tausend);
    auto& texte = tausend ? tausend_ : einfach_;
    auto [it, neu] = texte.try_emplace(gespeichert.wert());
    if (neu) it->second = AlleStellenText(gespeichert, tausend);
    return it->second;
  }

 private:
  std::map<long double, std::string> einfach_, tausend_;
};

}  // namespace

std::string CsvInhalt(const Projekt& p, bool dezimalpunkt, bool alleStellen,
                      const Register* namen) {
  const char trenner = dezimalpunkt ? ',' : ';';
  const char dezimalzeichen = dezimalpunkt ? '.' : ',';
  // The numbers are written straight into the one text; some 10 bytes to a
  // field.
  std::string text;
  text.reserve((1 + static_cast<std::size_t>(Kanalzahl(p))) * Kanalfelder().size() * 10);
  bool erstes = true;
  AlleStellenSpeicher alle;
  for (const Kanalfeld& spalte : Kanalfelder()) {
    if (!spalte.ausgetauscht) continue;
    if (!erstes) text += trenner;
    erstes = false;
    const std::size_t an = text.size();
    text += spalte.kopf;
    CsvFeldQuoten(text, an, trenner);
  }
  // A flow-time project: its tf, D and r after the fields.
  const std::optional<entwurf::Fliesszeiten> fliess =
      p.fliesszeit ? std::optional(entwurf::FliesszeitenRechnen(p)) : std::nullopt;
  if (fliess)
    for (std::string_view kopf : {SpalteFliesszeit, SpalteRegendauer, SpalteRegenspende}) {
      text += trenner;
      text += kopf;
    }
  const bool mitNamen = namen && !namen->kanaele.empty();
  if (mitNamen)
    for (std::string_view kopf :
         {SpalteHaltung, SpalteSchachtOben, SpalteSchachtUnten, SpalteMaterial}) {
      text += trenner;
      text += kopf;
    }
  // The status of the stock where a reach came with one.
  const bool mitStatus = mitNamen && std::any_of(namen->kanaele.begin(), namen->kanaele.end(),
                                                 [](const auto& h) { return h.second.status; });
  if (mitStatus) {
    text += trenner;
    text += SpalteStatus;
  }
  text += "\r\n";
  for (int i = 1; i <= Kanalzahl(p); ++i) {
    const Kanal& k = p.Kanaele(i);
    erstes = true;
    for (const Kanalfeld& spalte : Kanalfelder()) {
      if (!spalte.ausgetauscht) continue;
      if (!erstes) text += trenner;
      erstes = false;
      if (spalte.stellen < 0) {
        GanzAnhaengen(text, static_cast<long long>(spalte.wert(p, i, k)));
      } else if (alleStellen) {
        ZahlAnhaengen(text, alle.Text(spalte, p, i, k), dezimalzeichen);
      } else {
        ZahlAnhaengen(text, spalte.wert(p, i, k), 0, spalte.stellen, dezimalzeichen);
      }
      // A number is digits, a sign, its point or comma and an exponent
      // letter: never the separator of its own table (the comma only where
      // the semicolon separates), a quote or a line end; it is not quoted.
    }
    if (fliess) {
      // A reach not entered, or one the rain does not reach, has none.
      auto w = fliess->werte.find(i);
      const bool da = w != fliess->werte.end();
      for (const auto& [wert, stellen] : {std::pair{da ? w->second.tf : 0.0L, 2},
                                          std::pair{da ? w->second.dauer : 0.0L, 2},
                                          std::pair{da ? w->second.spende : 0.0L, 1}}) {
        text += trenner;
        if (da) ZahlAnhaengen(text, wert, 0, stellen, dezimalzeichen);
      }
    }
    if (mitNamen) {
      const Haltungsangaben* h = namen->Kanal(i);
      for (const std::string* wert : {h ? &h->haltung : nullptr, h ? &h->schachtOben : nullptr,
                                      h ? &h->schachtUnten : nullptr, h ? &h->material : nullptr}) {
        text += trenner;
        const std::size_t an = text.size();
        if (wert) text += *wert;
        CsvFeldQuoten(text, an, trenner);
      }
      if (mitStatus) {
        text += trenner;
        if (h && h->status) text += std::to_string(*h->status);
      }
    }
    text += "\r\n";
  }
  return text;
}

std::string SchachtCsv(const Register& namen, bool dezimalpunkt) {
  const char trenner = dezimalpunkt ? ',' : ';';
  std::string text;
  for (std::string_view kopf : {SpalteSchacht, SpalteRechtswert, SpalteHochwert, SpalteDeckel}) {
    if (!text.empty()) text += trenner;
    text += kopf;
    text += kopf == SpalteSchacht ? "" : " [m]";
  }
  // The status and the reference systems of stock data, where the project
  // has them.
  const bool mitStatus = std::any_of(namen.schaechte.begin(), namen.schaechte.end(),
                                     [](const Schacht& s) { return s.status.has_value(); });
  const std::pair<std::string_view, const std::string*> bezuege[] = {
      {SpalteLagebezug, &namen.lagebezug}, {SpalteHoehenbezug, &namen.hoehenbezug}};
  if (mitStatus) (text += trenner) += SpalteStatus;
  for (const auto& [kopf, wert] : bezuege)
    if (!wert->empty()) (text += trenner) += kopf;
  text += "\r\n";
  for (const Schacht& s : namen.schaechte) {
    const std::size_t an = text.size();
    text += s.name;
    CsvFeldQuoten(text, an, trenner);
    for (const std::optional<Float48>& wert : {s.rechtswert, s.hochwert, s.deckel}) {
      text += trenner;
      if (!wert) continue;
      ZahlAnhaengen(text, KuerzesteZiffern(*wert), dezimalpunkt ? '.' : ',');
    }
    if (mitStatus) {
      text += trenner;
      if (s.status) text += std::to_string(*s.status);
    }
    for (const auto& [kopf, wert] : bezuege) {
      if (wert->empty()) continue;
      text += trenner;
      const std::size_t bei = text.size();
      text += *wert;
      CsvFeldQuoten(text, bei, trenner);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace kanalnetz::plan
