#pragma once

#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"

#include <string>
#include <string_view>

// Why a request produced no complete answer. A run that failed this way has
// status 0, except HttpStatus, which a download reports for an answer
// outside 2xx and which keeps that status.
enum class HttpError {
    None,
    Cancelled,
    Timeout,           // no progress for the request's time-out
    CannotConnect,
    HostNotFound,
    ConnectionLost,    // dropped, truncated or empty answer
    BadURL,            // malformed, or a scheme other than http and https
    TooManyRedirects,
    SecureConnectionFailed,
    BadResponse,       // undecodable body or broken HTTP
    WriteFailed,       // a download could not be stored (disk full, no access)
    FileNotReadable,   // a file part of the body could not be read
    InvalidRequest,    // a header that would break the request apart
    HttpStatus,
    Other,
};

std::string_view httpErrorName(HttpError error);
// The platform's URL-loading code (NSURLErrorDomain) of a transport failure:
// -1001 for a time-out, -1004 when no connection could be made, ...; -1 for
// failures that domain has no code of its own for.
long urlErrorCode(HttpError error);

// What one run of an HttpRequest produced. Filled by the network thread
// before the request's callback is posted; read it from the callback.
struct HttpResponse {
    long status = 0;
    HttpHeaders headers;
    Bytes body;
    // The address that answered, after redirects.
    std::string url;
    HttpError error = HttpError::None;
    // libcurl's description of a transport failure; never holds request data.
    std::string errorMessage;

    bool succeeded() const { return error == HttpError::None; }
    std::string text() const { return std::string(body.begin(), body.end()); }
};
