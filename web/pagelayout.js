// The sizes of the one-column layout of a narrow portrait screen (page.css):
// each picture as large as the width allows with every picture pixel a whole
// block of device pixels, in CSS pixels for the current device-pixel ratio.
'use strict';

// CSS pixels kept free at either side of a picture area, and its edges.
const JuliaSideMargin = 8;
const JuliaEdges = 4;
const JuliaPictureSize = 220;

function juliaLayOut() {
    const ratio = window.devicePixelRatio || 1;
    const form = document.getElementById('Form1');
    const room = document.documentElement.clientWidth - 2 * JuliaSideMargin - JuliaEdges;
    // Device pixels a picture pixel: at least one, even on the narrowest screen.
    const block = Math.max(1, Math.floor(room * ratio / JuliaPictureSize));
    form.style.setProperty('--zoom', `${block / ratio}`);
    form.style.setProperty('--picture', `${block * JuliaPictureSize / ratio}px`);
    // Gaps of whole device pixels keep the rows below on the device's grid.
    form.style.setProperty('--gap', `${Math.round(8 * ratio) / ratio}px`);
}

// Again whenever the width or the device-pixel ratio (a zoom, another
// screen) changes.
function juliaWatchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
        juliaLayOut();
        juliaWatchRatio();
    }, { once: true });
}

juliaLayOut();
juliaWatchRatio();
addEventListener('resize', juliaLayOut);
