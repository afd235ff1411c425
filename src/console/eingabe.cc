#include "console/eingabe.h"

#include "console/fehler.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

std::string LiesAntwort() {
  std::string zeile;
  Lesen r = Bildschirm().leseZeile(zeile);
  if (r != Lesen::Ok) Abbruch(100);
  return zeile;
}

std::string_view OhneFuehrendeBlanks(std::string_view s) {
  auto i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

// A prompt line is put together here and written in one piece. The dialogue
// asks one prompt at a time, so one buffer serves them all and keeps its
// room from prompt to prompt.
std::string& LeereZeile() {
  static std::string zeile;
  zeile.clear();
  return zeile;
}

std::string& Aufforderung(Etikett label) {
  std::string& zeile = LeereZeile();
  zeile.append(label.text().substr(0, label.bytesInBreite()));
  if (label.zeichen() < Etikett::Breite) zeile.append(Etikett::Breite - label.zeichen(), ' ');
  zeile += " [";
  return zeile;
}

}  // namespace

bool FrageJN(std::string_view frage) {
  std::string& text = LeereZeile();
  text.append(ErsteZeichen(frage, 70));
  text += " (J/N) ? ";
  SchreibeUngeprueft(text);
  for (;;) {
    std::string taste;
    if (Bildschirm().leseTaste(taste) != Lesen::Ok) Abbruch(100);
    if (taste.size() != 1) continue;
    char c = taste[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'J' || c == 'N') {
      std::string& antwort = LeereZeile();
      antwort += c == 'J' ? "Ja" : "Nein";
      antwort += Zeilenende;
      SchreibeUngeprueft(antwort);
      return c == 'J';
    }
  }
}

void EingabeInt(Etikett label, std::int16_t& variable) {
  for (;;) {
    std::string& aufforderung = Aufforderung(label);
    aufforderung += Ganz(variable, 8);
    aufforderung += "] :";
    SchreibeUngeprueft(aufforderung);
    std::string zeile = LiesAntwort();
    if (zeile.empty()) return;
    auto wert = LiesGanzzahl(OhneFuehrendeBlanks(zeile));
    if (wert && *wert >= -32768 && *wert <= 32767) {
      variable = static_cast<std::int16_t>(*wert);
      return;
    }
    variable = 0;
  }
}

void EingabeReal(Etikett label, Float48& variable) {
  for (;;) {
    std::string& aufforderung = Aufforderung(label);
    aufforderung += Fest(variable, 8, 2);
    aufforderung += "] :";
    SchreibeUngeprueft(aufforderung);
    std::string zeile = LiesAntwort();
    if (zeile.empty()) return;
    auto wert = LiesReal(OhneFuehrendeBlanks(zeile));
    if (wert && Passt48(*wert)) {
      variable = *wert;
      return;
    }
    variable = 0.0L;
  }
}

void EingabeText(Etikett label, std::string& variable) {
  std::string& aufforderung = Aufforderung(label);
  aufforderung += variable;
  aufforderung += "] :";
  SchreibeUngeprueft(aufforderung);
  std::string zeile = LiesAntwort();
  if (!zeile.empty()) variable = zeile;
}

void OhneExtension(std::string& name) {
  // In a name with a directory the point is looked for in the last part
  // only: the directory stays as typed ("v1.2/netz", "../oben").
  auto schraeg = name.rfind('/');
  auto punkt = name.find('.', schraeg == std::string::npos ? 0 : schraeg + 1);
  if (punkt == std::string::npos) return;
  name.erase(punkt);
  std::string text = "\aExtension wurde entfernt. Dateiname ist ";
  text += name;
  text += Zeilenende;
  SchreibeUngeprueft(text);
}

void Zurueckweisen(std::string_view meldung) {
  Klingel();
  SchreibeZeile(meldung);
}

void EingabeIntBis(Etikett label, std::int16_t& variable, const std::function<bool(int)>& zulaessig,
                   std::string_view meldung) {
  for (;;) {
    EingabeInt(label, variable);
    if (zulaessig(variable)) return;
    Zurueckweisen(meldung);
  }
}

void EingabeRealBis(Etikett label, Float48& variable,
                    const std::function<bool(long double)>& zulaessig, std::string_view meldung) {
  for (;;) {
    EingabeReal(label, variable);
    if (zulaessig(variable)) return;
    Zurueckweisen(meldung);
  }
}

}  // namespace kanalnetz
