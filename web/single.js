// The single file's one running script. The page's modules travel inside
// the file bundled into one and gzipped (see inflate.js), so the page
// arrives and shows sooner; this inflates them and runs them as one module.
// A browser that cannot inflate them cannot run the WebAssembly either, and
// says so.
import { inflate } from './inflate.js';

inflate(document.getElementById('morvalis-page'), 'text/javascript')
  .then((response) => response.blob())
  .then((code) => import(URL.createObjectURL(code)))
  .catch((error) => {
    console.warn('Morvalis: the page could not start', error);
    document.getElementById('window').hidden = true;
    document.getElementById('no-wasm').hidden = false;
  });
