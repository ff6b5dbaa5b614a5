/*
 * Turns an HttpError into a short fixed text and into a numeric NSURLErrorDomain code. Both are
 * plain switches over the enum without shared state, so any thread may call them.
 */
#include "platform/net/HttpResponse.h"

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new one. The views refer to string literals and stay valid for the whole run.
std::string_view httpErrorName(HttpError error)
{
    switch (error) {
    case HttpError::None:
        return "none";
    case HttpError::Cancelled:
        return "cancelled";
    case HttpError::Timeout:
        return "timeout";
    case HttpError::CannotConnect:
        return "cannot connect";
    case HttpError::HostNotFound:
        return "host not found";
    case HttpError::ConnectionLost:
        return "connection lost";
    case HttpError::BadURL:
        return "bad URL";
    case HttpError::TooManyRedirects:
        return "too many redirects";
    case HttpError::SecureConnectionFailed:
        return "secure connection failed";
    case HttpError::BadResponse:
        return "bad response";
    case HttpError::WriteFailed:
        return "write failed";
    case HttpError::FileNotReadable:
        return "file not readable";
    case HttpError::InvalidRequest:
        return "invalid request";
    case HttpError::HttpStatus:
        return "HTTP status";
    case HttpError::Other:
        break;
    }
    return "other";
}

// Several errors can share a code: BadURL and InvalidRequest both give -1000, so the result cannot
// be mapped back.
long urlErrorCode(HttpError error)
{
    switch (error) {
    case HttpError::Cancelled:
        return -999;
    case HttpError::BadURL:
    case HttpError::InvalidRequest:
        return -1000;
    case HttpError::Timeout:
        return -1001;
    case HttpError::HostNotFound:
        return -1003;
    case HttpError::CannotConnect:
        return -1004;
    case HttpError::ConnectionLost:
        return -1005;
    case HttpError::TooManyRedirects:
        return -1007;
    case HttpError::BadResponse:
        return -1011;
    case HttpError::SecureConnectionFailed:
        return -1200;
    // None gives -1 as well, so check for success before asking for a code.
    case HttpError::None:
    case HttpError::WriteFailed:
    case HttpError::FileNotReadable:
    case HttpError::HttpStatus:
    case HttpError::Other:
        break;
    }
    return -1;
}
