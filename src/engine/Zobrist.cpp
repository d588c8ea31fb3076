#include "engine/Zobrist.h"

#include "engine/RC4.h"

CCZobrist::CCZobrist() {
    CCRC4 rc4;
    playerKey = rc4.nextInt();
    rc4.nextInt();  // dropped: the key and lock words are drawn with one word between them
    playerLock = rc4.nextInt();
    for (int t = 0; t < 14; ++t) {
        for (int s = 0; s < 256; ++s) {
            keyTable[t][s] = rc4.nextInt();
            rc4.nextInt();
            lockTable[t][s] = rc4.nextInt();
        }
    }
}
