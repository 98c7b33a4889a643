#pragma once

class QByteArray;
class QImage;

// A drawn picture as PNG bytes with the image's resolution, made for speed:
// 8-bit RGB (or grey when the picture holds no colour; transparency is not
// kept), rows unfiltered, compressed by libdeflate at its fast level 2. On
// these mostly white pictures that costs a third of Qt's own PNG writer's
// time for files a little smaller. False when the data cannot be compressed.
bool encodePng(const QImage& image, QByteArray& bytes);
