// The page's start-up messages: the start's state, the texts, one function a
// case, and how a message takes the window's place. Part of the site's
// pagestart.js, after pagebrowser.js and before the module's loading
// (pagestart.js) and the worker's update flow (pageupdate.js).

const juliaStart = {
    started: false,
    failed: false,
    moduleCalled: false,
    // Set by the visitor's first press or key: a newer build that arrives
    // then waits for the next visit instead of reloading the page.
    touched: false,
    // What the browser's policy has refused so far, by directive.
    refused: new Set(),
    // A newer build's service worker, installed and waiting for this page
    // (pageupdate.js).
    workerWaiting: null,
};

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
