// Writes a style sheet or a script of the site as the site serves it: the
// same rules and code without their comments and indentation, which are for
// the people who read the sources, not for the visitor who downloads them.
//     node sitecopy.mjs css|js|html IN... OUT
// Several inputs are written one after the other, as one file.
// For a script, only whole lines of comment go, and every line's leading
// white space: so a text written in backquotes must not span lines.
import { readFileSync, writeFileSync } from 'node:fs';

export function siteCopy(kind, text) {
    if (kind === 'css')
        text = text.replace(/\/\*[\s\S]*?\*\/\n?/g, '');
    else if (kind === 'html')
        text = text.replace(/<!--[\s\S]*?-->\n?/g, '');
    else if (kind === 'js')
        text = text.split('\n').filter(line => !/^\s*\/\//.test(line)).join('\n');
    else
        throw new Error(`sitecopy: no such kind ${kind} (css, js or html)`);
    return text.replace(/^[ \t]+/gm, '');
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [kind, ...files] = process.argv.slice(2);
    const output = files.pop();
    writeFileSync(output, siteCopy(kind, files.map(input => readFileSync(input, 'utf8')).join('\n')));
}
