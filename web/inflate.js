// The single file carries its larger parts gzipped, as base64 text in a
// script element of a type no browser runs (a third to a half of their
// size). This inflates one as a stream: a Response of the given type.
export function inflate(element, type) {
  return fetch(`data:application/gzip;base64,${element.textContent.trim()}`).then((response) => new Response(
    response.body.pipeThrough(new DecompressionStream('gzip')), { headers: { 'Content-Type': type } }));
}
