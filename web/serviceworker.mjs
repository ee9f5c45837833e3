// Writes the site's service worker for the files of one build:
//     node serviceworker.mjs TEMPLATE OUT FILE...
// Each file goes in by its name with its SHA-256 (as a subresource-integrity
// value); the version is the first 16 hexadecimal digits of the SHA-256 of
// those names and hashes, so it changes with the content of any file.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

import { siteCopy } from './sitecopy.mjs';

export function serviceWorker(template, files) {
    const entries = files.map(file => ({
        name: basename(file),
        integrity: `sha256-${createHash('sha256').update(readFileSync(file)).digest('base64')}`,
    })).sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    const version = createHash('sha256')
        .update(entries.map(({ name, integrity }) => `${name} ${integrity}\n`).join(''))
        .digest('hex').slice(0, 16);
    const text = siteCopy('js', template)
        .replace('@JULIA_CATALOGUE_SITE_VERSION@', version)
        .replace('@JULIA_CATALOGUE_SITE_FILES@', JSON.stringify(entries));
    return { version, entries, text };
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [template, out, ...files] = process.argv.slice(2);
    writeFileSync(out, serviceWorker(readFileSync(template, 'utf8'), files).text);
}
