/* QV_MMPM: wave playback for Quorvalink/2, a shared library with a C ABI.
 * The terminal binds it at start-up with dlopen; without it the terminal
 * stays with beeps. */
#ifndef QV_MMPM_H
#define QV_MMPM_H

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the version text "01.08.1995 (V 0.03)" and its terminator into
 * `buffer` (at least 20 bytes); returns `buffer`. */
char* MMPM_GETVERSION(char* buffer);

/* Starts playing the wave file and returns at once: 1 when the file could be
 * opened as sound, 0 otherwise. A file that is still sounding is cut off. */
int MMPM_PLAYWAVEFILE(const char* fileName);

/* Reads the first 500 bytes of the file to warm the cache: 0 for an empty
 * name, else 1 (a file that cannot be opened too). */
int MMPM_PRELOADWAVEFILE(const char* fileName);

typedef char* (*MmpmGetVersionFn)(char*);
typedef int (*MmpmPlayWaveFileFn)(const char*);
typedef int (*MmpmPreloadWaveFileFn)(const char*);

#define QV_MMPM_VERSION_SIZE 20

#ifdef __cplusplus
}
#endif

#endif
