// A stock file in ISYBAU XML 2013 of any number of "fish" networks, for the
// benchmark of isybau-lesen and for measuring it as a program
// (bench/isybau_bestand writes one): each fish a main sewer of 40 reaches
// of 40 m to its own outlet A<k>, with a side sewer of four reaches of 40 m
// entering the head of each main reach, 200 reaches in all. Every reach
// has a connection pipe (KantenTyp 1), a HydraulikObjekt with its
// roughness and an area of runoff class II; every manhole its cover (DMP)
// and sole (SMP) with coordinates. 50 fish are a file of 10 000 reaches.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

namespace kanalnetz::bestand {

inline std::string Zahl3(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

inline void Schacht(std::ostream& aus, const std::string& name, double e, double n, double sohle,
                    int typ = 0) {
  auto punkt = [&](const char* attribut, double hoehe) {
    aus << "<Punkt><Rechtswert>" << Zahl3(e) << "</Rechtswert><Hochwert>" << Zahl3(n)
        << "</Hochwert><Punkthoehe>" << Zahl3(hoehe) << "</Punkthoehe><PunktattributAbwasser>"
        << attribut << "</PunktattributAbwasser></Punkt>\n";
  };
  aus << "<AbwassertechnischeAnlage>\n<Objektbezeichnung>" << name
      << "</Objektbezeichnung>\n<Objektart>2</Objektart>\n<Status>0</Status>\n"
      << "<Entwaesserungsart>KM</Entwaesserungsart>\n"
      << "<Knoten><KnotenTyp>" << typ << "</KnotenTyp>"
      << (typ == 0
              ? "<Schacht><Schachttiefe>" + Zahl3(113.0 - sohle) + "</Schachttiefe></Schacht>"
              : std::string("<Anschlusspunkt><Punktkennung>AP</Punktkennung></Anschlusspunkt>"))
      << "</Knoten>\n"
      << "<Geometrie><GeoObjekttyp>P</GeoObjekttyp><Geometriedaten><Knoten>\n";
  punkt("DMP", 113.0);
  punkt("SMP", sohle);
  aus << "</Knoten></Geometriedaten></Geometrie>\n</AbwassertechnischeAnlage>\n";
}

inline void Kante(std::ostream& aus, const std::string& name, int typ, const std::string& von,
                  const std::string& nach, double zu, double ab, double laenge, int dn) {
  aus << "<AbwassertechnischeAnlage>\n<Objektbezeichnung>" << name
      << "</Objektbezeichnung>\n<Objektart>1</Objektart>\n<Status>0</Status>\n"
      << "<Entwaesserungsart>KM</Entwaesserungsart>\n"
      << "<Kante><KantenTyp>" << typ << "</KantenTyp><KnotenZulauf>" << von
      << "</KnotenZulauf><KnotenZulaufTyp>" << (typ == 0 ? 0 : 1)
      << "</KnotenZulaufTyp><KnotenAblauf>" << nach
      << "</KnotenAblauf><KnotenAblaufTyp>0</KnotenAblaufTyp>\n<SohlhoeheZulauf>" << Zahl3(zu)
      << "</SohlhoeheZulauf><SohlhoeheAblauf>" << Zahl3(ab) << "</SohlhoeheAblauf><Laenge>"
      << Zahl3(laenge) << "</Laenge><Material>B</Material>\n<Profil><SonderprofilVorhanden>false"
      << "</SonderprofilVorhanden><Profilart>0</Profilart><Profilbreite>" << dn
      << "</Profilbreite><Profilhoehe>" << dn << "</Profilhoehe></Profil>\n"
      << (typ == 0 ? "<Haltung><DMPLaenge>" + Zahl3(laenge) + "</DMPLaenge></Haltung>"
                   : std::string("<Leitung/>"))
      << "</Kante>\n</AbwassertechnischeAnlage>\n";
}

// The file of `fische` fish networks, 200 reaches each.
inline void IsybauBestand(std::ostream& aus, int fische) {
  aus << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Identifikation xmlns=\"http://www.ofd-hannover.la/Identifikation\">\n"
         "<Version>2013-02</Version>\n<Admindaten><Liegenschaft><Liegenschaftsnummer>1"
         "</Liegenschaftsnummer><Liegenschaftsbezeichnung>Bestand</Liegenschaftsbezeichnung>"
         "</Liegenschaft></Admindaten>\n<Datenkollektive><Datenstatus>1</Datenstatus>"
         "<Erstellungsdatum>2026-12-01</Erstellungsdatum><Kennungen><Kollektiv><Kennung>STA01"
         "</Kennung><Kollektivart>1</Kollektivart><Kollektiveigenschaft><Stammdaten>"
         "<Stammdatentyp>1</Stammdatentyp><Bautechnik>true</Bautechnik><Geometrie>true"
         "</Geometrie><Sanierung>false</Sanierung><Umfeld>false</Umfeld></Stammdaten>"
         "</Kollektiveigenschaft><Regelwerk>5</Regelwerk><Bearbeitungsstand>2026-12-01"
         "</Bearbeitungsstand></Kollektiv><Kollektiv><Kennung>HYD01</Kennung><Kollektivart>3"
         "</Kollektivart><Kollektiveigenschaft><Hydraulikdaten><Verfahren>false</Verfahren>"
         "<Rechennetz>true</Rechennetz><Gebiet>true</Gebiet><Flaechen>true</Flaechen>"
         "<Belastung>false</Belastung><Berechnung>false</Berechnung></Hydraulikdaten>"
         "</Kollektiveigenschaft><Regelwerk>5</Regelwerk><Bearbeitungsstand>2026-12-01"
         "</Bearbeitungsstand></Kollektiv></Kennungen>\n"
         "<Stammdatenkollektiv><Kennung>STA01</Kennung>\n";
  // The reaches of fish k: main reach j from M<k>-<j> to M<k>-<j+1> (the
  // last to A<k>), side reach i of main reach j from N<k>-<j>-<i+1> to
  // N<k>-<j>-<i> (the first to M<k>-<j>).
  auto haltungen = [fische](auto&& je) {
    for (int k = 1; k <= fische; ++k)
      for (int j = 0; j < 40; ++j) {
        const std::string m = "M" + std::to_string(k) + "-" + std::to_string(j);
        je("H" + std::to_string(k) + "-" + std::to_string(j), m,
           j == 39 ? "A" + std::to_string(k)
                   : "M" + std::to_string(k) + "-" + std::to_string(j + 1));
        for (int i = 0; i < 4; ++i) {
          const std::string n = "N" + std::to_string(k) + "-" + std::to_string(j) + "-";
          je("H" + std::to_string(k) + "-" + std::to_string(j) + "-" + std::to_string(i),
             n + std::to_string(i + 1), i == 0 ? m : n + std::to_string(i));
        }
      }
  };
  for (int k = 1; k <= fische; ++k) {
    const double x0 = 500000.0 + 2000.0 * k, y0 = 5600000.0;
    for (int j = 0; j <= 40; ++j) {
      const double sohle = 110.0 - 0.1 * j;
      Schacht(aus,
              j == 40 ? "A" + std::to_string(k) : "M" + std::to_string(k) + "-" + std::to_string(j),
              x0 + 40.0 * j, y0, sohle);
      if (j == 40) break;
      for (int i = 1; i <= 4; ++i)
        Schacht(aus, "N" + std::to_string(k) + "-" + std::to_string(j) + "-" + std::to_string(i),
                x0 + 40.0 * j, y0 + (j % 2 ? -40.0 : 40.0) * i, sohle + 0.1 * i);
    }
  }
  // The sole of a node from its name: main manholes fall 0.1 m a reach
  // towards the outlet, side manholes rise 0.1 m a reach from the main.
  auto sohle = [](const std::string& name) {
    int k = 0, j = 40, i = 0;
    if (name[0] == 'M') std::sscanf(name.c_str(), "M%d-%d", &k, &j);
    if (name[0] == 'N') std::sscanf(name.c_str(), "N%d-%d-%d", &k, &j, &i);
    return 110.0 - 0.1 * j + 0.1 * i;
  };
  haltungen([&](const std::string& h, const std::string& von, const std::string&) {
    Schacht(aus, "G" + h, 0, 0, sohle(von) + 1.0, 1);
  });
  haltungen([&](const std::string& h, const std::string& von, const std::string& nach) {
    Kante(aus, h, 0, von, nach, sohle(von), sohle(nach), 40.0, 300);
    Kante(aus, "L" + h, 1, "G" + h, von, sohle(von) + 1.0, sohle(von) + 0.5, 8.0, 150);
  });
  aus << "</Stammdatenkollektiv>\n<Hydraulikdatenkollektiv><Kennung>HYD01</Kennung>\n"
         "<Rechennetz><Stammdatenkennung>STA01</Stammdatenkennung><HydraulikObjekte>\n";
  haltungen([&](const std::string& h, const std::string&, const std::string&) {
    aus << "<HydraulikObjekt><Objektbezeichnung>" << h
        << "</Objektbezeichnung><HydObjektTyp>1</HydObjektTyp><Haltung><Rauigkeitsansatz>1"
           "</Rauigkeitsansatz><RauigkeitsbeiwertKb>0.75</RauigkeitsbeiwertKb></Haltung>"
           "</HydraulikObjekt>\n";
  });
  aus << "</HydraulikObjekte></Rechennetz>\n<Gebiete><Gebiet><Gebietskennung>II</Gebietskennung>"
         "<Gebietsname>Abflussklasse II</Gebietsname></Gebiet></Gebiete>\n<Flaechen>\n";
  int nr = 0;
  haltungen([&](const std::string& h, const std::string&, const std::string&) {
    aus << "<Flaeche><Flaechennummer>" << ++nr << "</Flaechennummer><Flaechenbezeichnung>F" << h
        << "</Flaechenbezeichnung><Flaechengroesse>0.1200</Flaechengroesse><Gebietskennung>II"
           "</Gebietskennung><HydraulikObjekt><Objektbezeichnung>"
        << h << "</Objektbezeichnung><HydObjektTyp>1</HydObjektTyp></HydraulikObjekt></Flaeche>\n";
  });
  aus << "</Flaechen>\n</Hydraulikdatenkollektiv>\n</Datenkollektive>\n</Identifikation>\n";
}

}  // namespace kanalnetz::bestand
