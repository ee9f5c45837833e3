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
    // What the browser's policy has refused so far, by directive.
    refused: new Set(),
};
// A newer build's service worker, installed and waiting for this page.
let juliaWorkerWaiting = null;

// The texts, one function a case; `detail` is the browser's own words.
const JuliaMessages = {
    slowScript: () => 'Il file julia-catalogue.js della pagina non è ancora arrivato: la connessione è lenta '
        + 'o il server non risponde. Attendi ancora qualche secondo, oppure ricarica la pagina.',
    slow: () => "Il programma della pagina (julia-catalogue.wasm) non è ancora arrivato: la connessione è lenta "
        + 'o il server non risponde. Attendi ancora qualche secondo, oppure ricarica la pagina.',
    file: () => 'Questa pagina è stata aperta come file, dal disco: così il browser non le permette di caricare '
        + 'il suo programma (julia-catalogue.wasm). Va aperta da un server web, per esempio con il comando '
        + '«bash scripts/serve-web.sh» descritto nel README, che la pubblica su http://127.0.0.1:8080/.',
    connectionsRefused: () => 'Il programma della pagina (julia-catalogue.wasm) non può essere scaricato: le '
        + 'regole di sicurezza con cui il server ha servito la pagina (Content-Security-Policy, connect-src o '
        + 'default-src) le vietano ogni connessione, anche con il suo sito. Il sito va servito così com\'è, '
        + 'senza regole aggiunte dal server.',
    sandboxed: () => 'Il server ha servito questa pagina in una sandbox (l\'intestazione Content-Security-Policy: '
        + 'sandbox), che la isola dal suo sito, così non può caricare il suo programma (julia-catalogue.wasm). Il '
        + 'sito va servito così com\'è, senza regole aggiunte dal server.',
    styleMissing: () => 'Il foglio di stile della pagina (page.css) non è arrivato, è stato rifiutato dalle regole '
        + 'di sicurezza del server o è stato inviato come un file di altro tipo: senza di esso la finestra non si '
        + 'può disporre. Il sito va pubblicato con tutti i suoi file e servito così com\'è; poi ricarica la pagina.',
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
    // A note beside the working window.
    noOffline: () => 'Nota: la pagina funziona, ma non funzionerà senza connessione: le regole di sicurezza con '
        + 'cui è stata servita non permettono al browser di conservarne una copia (il service worker).',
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

// A page without an origin of its own: in a sandboxed frame, or served with
// a sandbox policy though nothing frames it.
const juliaIsolated = () => (self === top ? JuliaMessages.sandboxed() : JuliaMessages.isolated());

// A download that did not come: refused by the page's policy, which the
// browser reports as an event of its own, soon after the fetch fails, or
// lost on the way.
async function juliaDownloadFailed(error) {
    await new Promise(resolve => setTimeout(resolve, 250));
    juliaFail(juliaStart.refused.has('connect-src') ? JuliaMessages.connectionsRefused()
        : self.origin === 'null' ? juliaIsolated() : JuliaMessages.interrupted(), error);
}

// Fetches, compiles and instantiates the module, saying what went wrong if
// it does not come, does not compile or does not fit. The bytes are checked
// for the WebAssembly header first, so that an error page served in its
// place is named as such.
async function juliaInstantiate(imports, receiveInstance) {
    let response;
    try {
        response = await fetch('julia-catalogue.wasm', { credentials: 'same-origin' });
    } catch (error) {
        await juliaDownloadFailed(error);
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
        await juliaDownloadFailed(error);
        return;
    }
    const header = [0x00, 0x61, 0x73, 0x6d]; // "\0asm"
    if (bytes.length < 8 || header.some((byte, i) => bytes[i] !== byte)) {
        juliaFail(JuliaMessages.notWasm(bytes.length === 0));
        return;
    }
    // The page's policy may refuse WebAssembly as it compiles (Chromium,
    // Firefox) or as it is instantiated (WebKit).
    const refusedByPolicy = error => /Content Security Policy|\bCSP\b|unsafe-eval|Refused/i.test(String(error?.message));
    let module;
    try {
        module = await WebAssembly.compile(bytes);
    } catch (error) {
        juliaFail(refusedByPolicy(error) ? JuliaMessages.refused() : JuliaMessages.damaged(), error);
        return;
    }
    // A module that compiles but does not fit this julia-catalogue.js: it
    // asks for functions or modules of imports that this one does not give.
    let instance;
    try {
        instance = await WebAssembly.instantiate(module, imports);
    } catch (error) {
        juliaFail(refusedByPolicy(error) ? JuliaMessages.refused()
            : error instanceof WebAssembly.LinkError || error instanceof TypeError
                ? JuliaMessages.mismatched() : JuliaMessages.stopped(), error);
        return;
    }
    // A module cut short, or of another build, may compile and instantiate
    // and still lack what the runtime needs: the runtime then fails as it
    // takes the instance or starts the program.
    try {
        receiveInstance(instance, module);
    } catch (error) {
        juliaFail(JuliaMessages.damaged(), error);
    }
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
        // The window is hidden by the page itself until then, so that a
        // page whose style and scripts a browser refuses shows none of it.
        document.getElementById('Form1').hidden = false;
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
// A script that the server answered with an error is missing, though the
// browser may not report it as an error of the script element.
const juliaScriptRefused = () => performance.getEntriesByType('resource')
    .some(entry => /julia-catalogue\.js$/.test(entry.name) && entry.responseStatus >= 400);
window.addEventListener('load', () => {
    if (!juliaStart.moduleCalled && !juliaStart.failed)
        juliaFail(location.protocol === 'file:' ? JuliaMessages.file()
            : juliaScriptRefused() ? JuliaMessages.scriptMissing() : JuliaMessages.scriptDamaged());
});

// Anything the start leaves unhandled is a failure of the start, named at
// once: the runtime's own promises included.
window.addEventListener('unhandledrejection', event => {
    if (!juliaStart.started)
        juliaFail(JuliaMessages.stopped(), event.reason);
});

// What the page's policy refuses: the browser reports each case.
document.addEventListener('securitypolicyviolation', event => {
    const directive = event.effectiveDirective || event.violatedDirective || '';
    juliaStart.refused.add(directive.split(' ')[0]);
    if (/^(worker-src|require-trusted-types-for|trusted-types)/.test(directive))
        juliaNoteNoOffline();
});

// The start script runs: the page's text that says it never did goes.
document.getElementById('PageStuck')?.remove();
// The style sheet lays out the window; without it (refused, missing, or
// served as another type) no window is shown, and the page says why.
// A page opened as a file is told so first: a browser may refuse its style
// sheet too (WebKit), and serving it is what mends both.
const juliaStyled = getComputedStyle(document.documentElement).getPropertyValue('--client-width').trim() !== '';
if (location.protocol === 'file:')
    juliaFail(JuliaMessages.file());
if (!juliaStyled) {
    document.getElementById('Form1').hidden = true;
    juliaFail(JuliaMessages.styleMissing());
}
setTimeout(() => juliaShowMessage(juliaStart.moduleCalled ? JuliaMessages.slow() : JuliaMessages.slowScript()),
    JuliaSlowStartMs);

for (const kind of ['pointerdown', 'keydown'])
    addEventListener(kind, () => { juliaStart.touched = true; }, { capture: true, passive: true });

// The service worker keeps the site's files for offline visits (a secure
// context only: https, or this machine's http). A newer build of the site,
// which a visit finds, is installed beside the one in use; once this page has
// all its files it is made the one in use, and the page reloads to it unless
// the visitor has already begun, whose next visit then has it.
// A page without an origin of its own (a sandboxed frame) has no worker, and
// asking for one there throws.
// A visit reloads to a newer build once at most: the page that this
// reload brings stays on its build whatever the server answers next (two
// builds served by turns, during an upload or from two servers that
// disagree), and its next visit may update again.
const juliaWorkers = JuliaBrowser.workers();
const juliaHadWorker = juliaWorkers && JuliaBrowser.controlled();
const JuliaReloadKey = 'julia-catalogue-reloaded';
// Storage refused: every visit may reload once.
const juliaReloaded = JuliaBrowser.session.get(JuliaReloadKey) !== null;
JuliaBrowser.session.remove(JuliaReloadKey);

function juliaOfferUpdate() {
    if (juliaWorkerWaiting && !juliaReloaded && (juliaStart.started || juliaStart.failed))
        juliaWorkerWaiting.postMessage('take-over');
}

// The page works online without its worker; when the browser's policy
// refuses it, a note beside the window says that it will not work offline.
function juliaNoteNoOffline() {
    const note = document.getElementById('PageNote');
    note.textContent = JuliaMessages.noOffline();
    note.hidden = false;
}

if (juliaWorkers) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (juliaHadWorker && !juliaStart.touched && !juliaReloaded) {
            JuliaBrowser.session.set(JuliaReloadKey, String(JuliaBrowser.now()));
            location.reload();
        }
    });
    let registering;
    try {
        registering = navigator.serviceWorker.register('serviceworker.js', { scope: './', updateViaCache: 'none' });
    } catch (error) {
        registering = Promise.reject(error);
    }
    registering
        .then(registration => {
            const watch = worker => {
                const check = () => {
                    if (worker.state === 'installed' && JuliaBrowser.controlled()) {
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
        .catch(error => {
            // The page works without it, online; refused by a policy
            // (trusted types, worker-src), it will not work offline.
            if (error?.name === 'SecurityError' || /trusted|polic/i.test(String(error?.message)))
                juliaNoteNoOffline();
        });
}
