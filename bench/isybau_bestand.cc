// isybau_bestand FISCHE DATEI: writes the stock file of bench/isybau_bestand.h
// of FISCHE fish networks (200 reaches each; 50 give 10 000), to measure
// kanalplan isybau-lesen as a program (its time and its largest memory).
#include "isybau_bestand.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 1) {
    std::cerr << "Aufruf: isybau_bestand FISCHE DATEI\n";
    return 2;
  }
  std::ofstream aus(argv[2], std::ios::binary);
  kanalnetz::bestand::IsybauBestand(aus, std::atoi(argv[1]));
  aus.close();
  return aus ? 0 : 1;
}
