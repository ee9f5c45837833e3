#pragma once

#include "buildsettings.h"

#include <string>

// The window's own texts, in UTF-8 and plain C++: every edition shows the
// same words from this one place.
namespace juliacatalogue::formtexts {

// The caption while a Julia picture is being drawn.
inline constexpr char BusyCaption[] = "Attendere prego...";

// The caption at rest is this prefix followed by the site's home address.
inline constexpr char RestingCaptionPrefix[] = "Cataloga gli insiemi di Julia - dal sito ";

inline constexpr char CmdJuliaCaption[] = "Disegna l'insieme di Julia";

inline constexpr char Label2Caption[] = "Tutte le informazioni sul sito";

inline constexpr char Label1Caption[]
    = "L'insieme di Mandelbrot funge da catalogo per gli insiemi di Julia. In particolare, il "
      "contorno dell'insieme di Mandelbrot segna il confine fra insiemi di Julia connessi e "
      "sconnessi. Clicca col mouse su un punto dell'insieme di Mandelbrot, poi spingi il bottone "
      "per disegnare l'insieme di Julia corrispondente. Ricorda che, se scegli punti troppo "
      "esterni, l'insieme di Julia sar\u00E0 completamente nero.";

// What a screen reader says of the catalogue: how to pick without a mouse.
inline constexpr char Pic1Description[]
    = "Scegli un punto del catalogo con il mouse, oppure con i tasti freccia: ogni tasto sposta il "
      "punto di un pixel, con Maiusc di dieci. Invio disegna l'insieme di Julia del punto scelto.";

// What a screen reader says of the Julia picture, which has no text of its own.
inline constexpr char Pic2Name[] = "Insieme di Julia del punto scelto";

// The caption at rest, at start-up and between runs.
inline std::string restingCaption()
{
    return std::string(RestingCaptionPrefix) + SiteAddress;
}

} // namespace juliacatalogue::formtexts
