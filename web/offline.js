// The site as an app that is installable and works offline (school devices
// that are often without a network): the service worker in sw.js keeps the
// site's files. The single file does without; it needs no network anyway.
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.info('Morvalis: offline use is not available here', error);
    });
  });
}
