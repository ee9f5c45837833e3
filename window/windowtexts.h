#pragma once

// The window's own texts, in UTF-8 and plain C++, so that the desktop window
// and the web page show the same words from one place.
namespace juliacatalogue::windowtexts {

// The caption while a Julia picture is being drawn.
inline constexpr char BusyCaption[] = "Attendere prego...";

// The caption at rest is this prefix followed by the site's home address.
inline constexpr char RestingCaptionPrefix[] = "Cataloga gli insiemi di Julia - dal sito ";

inline constexpr char ButtonCaption[] = "Disegna l'insieme di Julia";

inline constexpr char SiteLabel[] = "Tutte le informazioni sul sito";

inline constexpr char Explanation[] =
    "L'insieme di Mandelbrot funge da catalogo per gli insiemi di Julia. In particolare, il "
    "contorno dell'insieme di Mandelbrot segna il confine fra insiemi di Julia connessi e "
    "sconnessi. Clicca col mouse su un punto dell'insieme di Mandelbrot, poi spingi il bottone "
    "per disegnare l'insieme di Julia corrispondente. Ricorda che, se scegli punti troppo "
    "esterni, l'insieme di Julia sar\u00E0 completamente nero.";

} // namespace juliacatalogue::windowtexts
