// Which chromium the browser tests and the page's benchmark drive:
// VORLIX_CHROMIUM, else `chromium` (or `chromium-browser`) on the PATH.
import { execFileSync } from 'node:child_process';

export function chromiumPath() {
  if (process.env.VORLIX_CHROMIUM) return process.env.VORLIX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on the PATH (set VORLIX_CHROMIUM)');
}
