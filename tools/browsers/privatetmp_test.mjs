// The browser tests' temporary folder: short enough for Chromium's socket
// whatever the depth of the checkout, private, and gone at the end.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { ChromiumSocket, MaxSocketPath, makeSocketFolder, socketFits } from './privatetmp.mjs';

const wrapper = fileURLToPath(new URL('./privatetmp.mjs', import.meta.url));

test('a socket path fits up to 107 bytes', () => {
  assert.equal(MaxSocketPath, 107);
  assert.equal(ChromiumSocket.length, 44);
  for (const [length, fits] of [[107, true], [108, false], [106, true], [150, false]]) {
    const folder = '/' + 'a'.repeat(length - 2 - ChromiumSocket.length);
    assert.equal(`${folder}/${ChromiumSocket}`.length, length);
    assert.equal(socketFits(folder, ChromiumSocket), fits, `${length} bytes`);
  }
});

test('no folder where the socket would not fit', () => {
  // "/tmp/" + prefix + "XXXXXX" + "/" + the socket: 107 bytes fit, 108 do not.
  const room = MaxSocketPath - 5 - 6 - 1 - ChromiumSocket.length;
  const fitting = makeSocketFolder('/tmp', 'p'.repeat(room), ChromiumSocket);
  try {
    assert.equal(`${fitting}/${ChromiumSocket}`.length, 107);
  } finally {
    fs.rmdirSync(fitting);
  }
  const long = 'q'.repeat(room + 1);
  assert.throws(() => makeSocketFolder('/tmp', long, ChromiumSocket), /at most 107 bytes/);
  assert.deepEqual(fs.readdirSync('/tmp').filter((name) => name.startsWith(long)), []);
});

test('the command gets a private folder of its own, which goes when it ends', () => {
  const script = `
    const fs = require('node:fs');
    const folder = process.env.TMPDIR;
    fs.mkdirSync(folder + '/org.chromium.Chromium.abcdef');
    fs.writeFileSync(folder + '/org.chromium.Chromium.abcdef/SingletonSocket', '');
    const mode = fs.statSync(folder).mode & 0o777;
    process.stdout.write(JSON.stringify({ folder, mode }));
    process.exit(3);`;
  const run = spawnSync(process.execPath, [wrapper, process.execPath, '-e', script], { encoding: 'utf8' });
  assert.equal(run.status, 3, run.stderr); // the command's own exit status
  const { folder, mode } = JSON.parse(run.stdout);
  assert.equal(path.dirname(folder), '/tmp');
  assert.ok(socketFits(folder, ChromiumSocket), folder);
  assert.equal(mode, 0o700);
  assert.equal(fs.existsSync(folder), false);
});
