/*
 * Runs one dialogue session on a given console and turns its end into an exit code. Lauf installs
 * the console and clears the error state and the project before anything is written, because the
 * routines it calls share global state rather than passing it on. After the title and the general
 * data it repeats the reach input until Ende is set, then saves, offers the print file and shows
 * the closing notice. A stop from anywhere in that sequence arrives as a Programmende exception
 * carrying the code.
 */
#include "main/hauptprogramm.h"

#include <new>

#include "area/allgemein.h"
#include "console/eingabe.h"
#include "console/fehler.h"
#include "design/kanaleingabe.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

void Titelbild() {
  BildschirmLoeschen();
  SchreibeZeile("         Hydraulische Berechnung einer Mischsystementwässerung.");
  SchreibeZeile("         ======================================================");
  SchreibeZeile();
  SchreibeZeile({"                          Maximal ", Ganz(MaxKanaele), " Kanäle!\n\n"});
  SchreibeZeile("    Zahlenwerte in eckigen Klammern können mit ENTER bestätigt werden");
  SchreibeZeile("                und müssen nicht neu eingegeben werden.");
  SchreibeZeile();
}

void Schlusshinweis() {
  BildschirmLoeschen();
  for (const char* zeile : {
           "  Dieses Programm wurde mit der größten Sorgfalt erstellt.",
           "Meine Ausarbeitung, die ich 1987 damit berechnet habe, wurde",
           "auch mit Erfolg testiert. Dennoch übernehme ich keine Garantie",
           "dafür, daß die mit dem Programm ermittelten Werte immer richtig",
           "sind. Insbesondere in Grenzsituationen sollte eine kontrollierende",
           "Handrechnung immer gemacht werden.",
           "",
           "  Der Quelltext zum Programm kann gerne eingesehen werden. Wer",
           "ein klein wenig programmieren kann (Kenntnisse in BASIC, FORTRAN",
           "oder Kisuaheli sind nicht notwendig), kann das Programm bestimmt",
           "auch für eine Trennsystemberechnung umschreiben.",
           "",
       }) {
    SchreibeZeile(zeile);
  }
}

}  // namespace

int Lauf(Konsole& konsole) {
  KonsoleSetzen(&konsole);
  FehlerLoeschen();
  ProjektZuruecksetzen();
  // Everything that talks to the user stands inside the try, down to AusgabeAbschliessen, so a
  // stop thrown by the very last step still yields its own code and not 0.
  try {
    Ort ort("Hauptprogramm");
    Titelbild();
    Ende = false;
    Kanalnummer = 0;
    AnzahlKanaele = 0;
    AllgemeineAngaben();
    // The body runs at least once, and Ende is tested only between two calls of KanalEingabe. It
    // must therefore be false beforehand, or the input would end after a single call.
    do {
      KanalEingabe();
    } while (!Ende);
    DatenSpeichern();
    if (FrageJN("Soll eine Textdatei zum Druck angelegt werden")) DruckDatei();
    Schlusshinweis();
    AusgabeAbschliessen();
  } catch (const Programmende& ende) {
    return ende.code;
  } catch (const std::bad_alloc&) {
    return Speichermangel();
  }
  return 0;
}

}  // namespace kanalnetz
