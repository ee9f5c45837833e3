// The page's start: it says that it is loading until the module has built
// the window, then shows the window; when the module cannot start, it says
// why in the window's place, in words a visitor understands. It also keeps
// the site for offline visits through the service worker.
'use strict';

// How long the module may take before the page says that it is still on its
// way, in milliseconds.
const JuliaSlowStartMs = 10000;

const juliaStart = {
    started: false,
    failed: false,
    moduleCalled: false,
    // Set by the visitor's first press or key: a newer build that arrives
    // then waits for the next visit instead of reloading the page.
    touched: false,
};
// A newer build's service worker, installed and waiting for this page.
let juliaWorkerWaiting = null;

// The texts, one function a case; `detail` is the browser's own words.
const JuliaMessages = {
    slow: () => "Il programma della pagina (julia-catalogue.wasm) non è ancora arrivato: la connessione è lenta "
        + 'o il server non risponde. Attendi ancora qualche secondo, oppure ricarica la pagina.',
    file: () => 'Questa pagina è stata aperta come file, dal disco: così il browser non le permette di caricare '
        + 'il suo programma (julia-catalogue.wasm). Va aperta da un server web, per esempio con il comando '
        + '«bash scripts/serve-web.sh» descritto nel README, che la pubblica su http://127.0.0.1:8080/.',
    isolated: () => 'Questa pagina è stata inclusa in un riquadro che la isola dal suo sito, così non può caricare '
        + 'il suo programma (julia-catalogue.wasm). Aprila da sola, al suo indirizzo.',
    noWebAssembly: () => 'Questo browser non esegue WebAssembly, di cui la pagina ha bisogno per disegnare gli '
        + 'insiemi di Julia. Aprila con un browser recente.',
    missing: status => `Il programma della pagina (julia-catalogue.wasm) manca sul server (risposta HTTP ${status}). `
        + 'Il sito va pubblicato con tutti i suoi file; poi ricarica la pagina.',
    refusedByServer: status => 'Il server non ha inviato il programma della pagina (julia-catalogue.wasm): '
        + `ha risposto con un errore (risposta HTTP ${status}). Riprova più tardi, ricaricando la pagina.`,
    interrupted: () => 'Il programma della pagina (julia-catalogue.wasm) non è arrivato: la connessione con il '
        + 'server si è interrotta o è stata bloccata. Controlla la connessione e ricarica la pagina.',
    notWasm: empty => `Al posto del programma della pagina (julia-catalogue.wasm) il server ha inviato ${
        empty ? 'un file vuoto' : 'un file di altro tipo, forse una pagina di errore'}. Il sito va pubblicato con `
        + 'tutti i suoi file; poi ricarica la pagina.',
    damaged: () => 'Il programma della pagina (julia-catalogue.wasm) è arrivato incompleto o danneggiato, e il '
        + 'browser non riesce a leggerlo. Ricarica la pagina; se questo messaggio torna, il file sul server va '
        + 'sostituito con quello integro.',
    refused: () => 'Il browser ha rifiutato di avviare il programma della pagina (julia-catalogue.wasm): le regole '
        + 'di sicurezza con cui la pagina è stata servita non lo permettono. Il sito va servito così com\'è, '
        + 'senza regole aggiunte dal server.',
    mismatched: () => 'Il programma della pagina (julia-catalogue.wasm) e il suo file julia-catalogue.js vengono '
        + 'da versioni diverse del sito. Il sito va pubblicato con tutti i file della stessa versione; poi '
        + 'ricarica la pagina.',
    scriptMissing: () => 'Il file julia-catalogue.js della pagina manca sul server o non è arrivato. Il sito va '
        + 'pubblicato con tutti i suoi file; poi ricarica la pagina.',
    scriptDamaged: () => 'Il file julia-catalogue.js della pagina è arrivato incompleto o danneggiato. Ricarica la '
        + 'pagina; se questo messaggio torna, il file sul server va sostituito con quello integro.',
    stopped: () => 'Il programma della pagina si è fermato durante l\'avvio. Ricarica la pagina.',
};

// Shows a message in the window's place. A failure is final: a later
// message of the slow start does not cover it.
function juliaShowMessage(text, { failure = false, detail = '' } = {}) {
    if (juliaStart.started || juliaStart.failed)
        return;
    juliaStart.failed = failure;
    const box = document.getElementById('PageMessage');
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    const parts = [paragraph];
    if (detail) {
        const more = document.createElement('p');
        more.className = 'detail';
        more.textContent = `Messaggio del browser: ${detail}`;
        parts.push(more);
    }
    box.replaceChildren(...parts);
    box.setAttribute('role', failure ? 'alert' : 'status');
    box.hidden = false;
    if (failure)
        juliaOfferUpdate();
}

const juliaFail = (text, error) =>
    juliaShowMessage(text, { failure: true, detail: error ? String(error.message || error) : '' });

// Fetches, compiles and instantiates the module, saying what went wrong if
// it does not come, does not compile or does not fit. The bytes are checked
// for the WebAssembly header first, so that an error page served in its
// place is named as such.
async function juliaInstantiate(imports, receiveInstance) {
    let response;
    try {
        response = await fetch('julia-catalogue.wasm', { credentials: 'same-origin' });
    } catch (error) {
        juliaFail(self.origin === 'null' ? JuliaMessages.isolated() : JuliaMessages.interrupted(), error);
        return;
    }
    if (!response.ok) {
        juliaFail(response.status === 404 || response.status === 410
            ? JuliaMessages.missing(response.status) : JuliaMessages.refusedByServer(response.status));
        return;
    }
    let bytes;
    try {
        bytes = new Uint8Array(await response.arrayBuffer());
    } catch (error) {
        juliaFail(JuliaMessages.interrupted(), error);
        return;
    }
    const header = [0x00, 0x61, 0x73, 0x6d]; // "\0asm"
    if (bytes.length < 8 || header.some((byte, i) => bytes[i] !== byte)) {
        juliaFail(JuliaMessages.notWasm(bytes.length === 0));
        return;
    }
    let module;
    try {
        module = await WebAssembly.compile(bytes);
    } catch (error) {
        if (/Content Security Policy|unsafe-eval|Refused/i.test(String(error.message)))
            juliaFail(JuliaMessages.refused(), error);
        else
            juliaFail(JuliaMessages.damaged(), error);
        return;
    }
    // A module that compiles but does not fit this julia-catalogue.js: it
    // asks for functions or modules of imports that this one does not give.
    let instance;
    try {
        instance = await WebAssembly.instantiate(module, imports);
    } catch (error) {
        juliaFail(error instanceof WebAssembly.LinkError || error instanceof TypeError
            ? JuliaMessages.mismatched() : JuliaMessages.stopped(), error);
        return;
    }
    receiveInstance(instance, module);
}

// The module's settings, read by julia-catalogue.js when it runs.
var Module = {
    instantiateWasm(imports, receiveInstance) {
        juliaStart.moduleCalled = true;
        if (location.protocol === 'file:')
            juliaFail(JuliaMessages.file());
        else if (typeof WebAssembly !== 'object')
            juliaFail(JuliaMessages.noWebAssembly());
        else
            juliaInstantiate(imports, receiveInstance);
        return {}; // the exports come later, through receiveInstance
    },
    // main() has built the window and drawn the catalogue.
    postRun: [() => {
        if (juliaStart.failed)
            return;
        juliaStart.started = true;
        document.documentElement.classList.add('started');
        juliaOfferUpdate();
    }],
    onAbort: what => juliaFail(JuliaMessages.stopped(), what),
};

// The page's own scripts: julia-catalogue.js missing, or run without
// starting the module (cut short, or not a script at all).
window.addEventListener('error', event => {
    const script = event.target;
    if (script instanceof HTMLScriptElement && /julia-catalogue\.js$/.test(script.src))
        juliaFail(JuliaMessages.scriptMissing());
    else if (!juliaStart.started && /julia-catalogue\.js$/.test(event.filename || ''))
        juliaFail(JuliaMessages.scriptDamaged(), event.error || event.message);
}, true);
window.addEventListener('load', () => {
    if (!juliaStart.moduleCalled && !juliaStart.failed)
        juliaFail(location.protocol === 'file:' ? JuliaMessages.file() : JuliaMessages.scriptDamaged());
});

// Shown now, replaced by the window once it works.
document.getElementById('PageMessage').hidden = false;
if (location.protocol === 'file:')
    juliaFail(JuliaMessages.file());
setTimeout(() => juliaShowMessage(JuliaMessages.slow()), JuliaSlowStartMs);

for (const kind of ['pointerdown', 'keydown'])
    addEventListener(kind, () => { juliaStart.touched = true; }, { capture: true, passive: true });

// The service worker keeps the site's files for offline visits (a secure
// context only: https, or this machine's http). A newer build of the site,
// which a visit finds, is installed beside the one in use; once this page has
// all its files it is made the one in use, and the page reloads to it unless
// the visitor has already begun, whose next visit then has it.
// A page without an origin of its own (a sandboxed frame) has no worker, and
// asking for one there throws.
const juliaWorkers = 'serviceWorker' in navigator && isSecureContext && self.origin !== 'null';
const juliaHadWorker = juliaWorkers && navigator.serviceWorker.controller !== null;

function juliaOfferUpdate() {
    if (juliaWorkerWaiting && (juliaStart.started || juliaStart.failed))
        juliaWorkerWaiting.postMessage('take-over');
}

if (juliaWorkers) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (juliaHadWorker && !juliaStart.touched)
            location.reload();
    });
    navigator.serviceWorker.register('serviceworker.js', { scope: './', updateViaCache: 'none' })
        .then(registration => {
            const watch = worker => {
                const check = () => {
                    if (worker.state === 'installed' && navigator.serviceWorker.controller) {
                        juliaWorkerWaiting = worker;
                        juliaOfferUpdate();
                    }
                };
                worker.addEventListener('statechange', check);
                check();
            };
            if (registration.waiting)
                watch(registration.waiting);
            if (registration.installing)
                watch(registration.installing);
            registration.addEventListener('updatefound', () => watch(registration.installing));
        })
        .catch(() => {}); // the page works without it, online
}
