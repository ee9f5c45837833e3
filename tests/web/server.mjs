// A static file server for the built site, on 127.0.0.1 only. Used by the
// browser tests (port 0: the system picks a free one) and by
// scripts/serve-web.sh. Counts the bytes it sends, so that tests can tell
// how large the page is as a browser loads it. Tests may point it at another
// build's site (setRoot) to stand for an upload of that build, and make it
// answer as a faulty server or proxy would (setFault), or be down (setDown).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

export async function startServer(root, port = 0) {
    const sent = new Map(); // path -> bytes
    const asked = []; // every path asked for, in order
    // fault({ path, file, request, response }) answers a request itself and
    // returns true, or returns false for the usual answer; `file()` reads
    // the file that would be sent.
    let fault = null;
    // Down: every connection cut as it comes, as from a server that is off.
    let down = false;
    const server = createServer(async (request, response) => {
        if (down) {
            request.socket.destroy();
            return;
        }
        const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        asked.push(path);
        const relative = normalize(path === '/' ? '/index.html' : path);
        const file = join(root, relative);
        if (fault && await fault({ path: relative, file: () => readFile(file), request, response }))
            return;
        if (relative.split(sep).includes('..') || !types[extname(file)]) {
            response.writeHead(404).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, { 'Content-Type': types[extname(file)], 'Cache-Control': 'no-cache' });
            response.end(body);
            sent.set(relative, body.length);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
    return {
        address: `http://127.0.0.1:${server.address().port}/`,
        sent,
        asked,
        setRoot: folder => { root = folder; },
        setFault: handler => { fault = handler; },
        setDown: flag => { down = flag; },
        close: () => new Promise(resolve => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}

// node server.mjs SITE [PORT]: serves SITE until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
    const [root, port = '8080'] = process.argv.slice(2);
    const server = await startServer(root, Number(port));
    console.log(`Serving ${root} at ${server.address} (Ctrl+C stops)`);
}
