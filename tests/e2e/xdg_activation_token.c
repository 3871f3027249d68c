/* Prints a fresh xdg-activation token from the compositor, as a launcher gets one for a program
 * it starts (tst_wayland.sh builds it). It names no seat and no input serial, which wlroots
 * accepts from any client. */
#include "xdg-activation-v1-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

/* Stays null until addGlobal meets the interface, which is how main knows that the compositor
   lacks it. */
static struct xdg_activation_v1 *activation;
/* An empty string means that no token has come yet; main waits on its first byte. */
static char token[512];

static void addGlobal(void *data, struct wl_registry *registry, uint32_t name,
                      const char *interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
}

static void removeGlobal(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {addGlobal, removeGlobal};

static void tokenDone(void *data, struct xdg_activation_token_v1 *request, const char *name)
{
    (void)data;
    (void)request;
    /* The name belongs to the event and is gone after this callback, so it is copied, cut to 511
       bytes if longer. */
    snprintf(token, sizeof token, "%s", name);
}

static const struct xdg_activation_token_v1_listener tokenListener = {tokenDone};

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fputs("xdg_activation_token: no Wayland display\n", stderr);
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    /* Blocks until the compositor has answered, so its globals have passed through addGlobal
       before activation is tested. */
    wl_display_roundtrip(display);
    if (!activation) {
        fputs("xdg_activation_token: the compositor has no xdg_activation_v1\n", stderr);
        return 1;
    }
    struct xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, NULL);
    /* The compositor answers only after the commit, and the listener is already in place to catch
       that answer. */
    xdg_activation_token_v1_commit(request);
    /* Each dispatch blocks for events and runs tokenDone when the token arrives; -1 means that the
       connection failed and ends the wait. */
    while (!token[0] && wl_display_dispatch(display) != -1) { }
    if (!token[0]) {
        fputs("xdg_activation_token: no token came\n", stderr);
        return 1;
    }
    puts(token);
    wl_display_disconnect(display);
    return 0;
}
