// The single file's one running script. The page's modules travel inside
// the file gzipped, as base64 text in an element no browser runs (a third
// of their size, so the page arrives and shows sooner); this inflates them
// and runs them as one module. A browser that cannot inflate them cannot
// run the WebAssembly either, and says so.
const packed = document.getElementById('morvalis-page');
fetch(`data:application/gzip;base64,${packed.textContent.trim()}`)
  .then((response) => new Response(response.body.pipeThrough(new DecompressionStream('gzip')),
    { headers: { 'Content-Type': 'text/javascript' } }).blob())
  .then((code) => import(URL.createObjectURL(code)))
  .catch((error) => {
    console.warn('Morvalis: the page could not start', error);
    document.getElementById('window').hidden = true;
    document.getElementById('no-wasm').hidden = false;
  });
