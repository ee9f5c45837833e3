// Runs a command with TMPDIR set to a folder of its own, made afresh under
// /tmp (mode 0700) and removed with everything in it when the command ends.
// Chromium makes its singleton socket in TMPDIR, and a socket's path has at
// most 107 bytes: a folder in the build tree of a deep checkout leaves no
// room for it, one under /tmp does.
//
//   node privatetmp.mjs PROGRAM [ARGUMENT...]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

// sockaddr_un's sun_path holds 108 bytes with the closing zero.
export const MaxSocketPath = 107;
// What Chromium makes in TMPDIR: a folder from mkdtemp and its socket.
export const ChromiumSocket = 'org.chromium.Chromium.XXXXXX/SingletonSocket';
export const Parent = '/tmp';
const Prefix = 'julia-catalogue-tmp-';

// Whether a socket at `name` (a path under the folder) fits into `folder`.
export function socketFits(folder, name) {
  return Buffer.byteLength(folder) + 1 + Buffer.byteLength(name) <= MaxSocketPath;
}

// A new folder `parent`/`prefix`XXXXXX with room for `name`; throws when a
// socket there would not fit, before anything is made.
export function makeSocketFolder(parent, prefix, name) {
  const pattern = path.join(parent, `${prefix}XXXXXX`);
  if (!socketFits(pattern, name)) {
    throw new Error(`${name} does not fit into ${pattern}: a socket path has at most ${MaxSocketPath} bytes`);
  }
  return fs.mkdtempSync(path.join(parent, prefix)); // mode 0700
}

function main(argv) {
  if (argv.length === 0) {
    process.stderr.write('usage: node privatetmp.mjs PROGRAM [ARGUMENT...]\n');
    process.exit(2);
  }
  const folder = makeSocketFolder(Parent, Prefix, ChromiumSocket);
  const remove = () => fs.rmSync(folder, { recursive: true, force: true });
  const child = spawn(argv[0], argv.slice(1), { stdio: 'inherit', env: { ...process.env, TMPDIR: folder } });
  // A test run that is stopped stops the command, and the folder still goes.
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => child.kill(signal));
  }
  child.on('error', (error) => {
    remove();
    process.stderr.write(`cannot run ${argv[0]}: ${error.message}\n`);
    process.exit(127);
  });
  child.on('exit', (code, signal) => {
    remove();
    process.exit(code ?? 128 + os.constants.signals[signal]);
  });
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fs.realpathSync(fileURLToPath(import.meta.url))) {
  main(process.argv.slice(2));
}
